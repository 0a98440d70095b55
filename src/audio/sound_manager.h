// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

// Sound effects, by their index into the clip list.
enum SE_Type {
  ceramic_01,
  drawer,
  drawer_close,
  unlock_se,
  lock_00,
  lock_01,
  switch_00,
  wrench_00,
  drawer_01,
  drawer_close_01,
  wood_pachi,
  neji_00,
  wood_cover,
  ceramic_00,
  cloth_00,
  bookshelf_00,
  lever_00,
  wood_kata,
  slide_00,
  water_loop,
  dial_00,
  book_mekuru,
  book_close,
  kacha,
  water_drain,
  water_drop_00,
  ladder,
  event_powa,
  accent_pop,
  find_item,
  scissors,
  water_drop_02,
  landing,
  rotate_02,
  kosure,
  drop_00,
  machine_open_02,
  accent_event,
  walk_09,
  metal00,
  pickup,
  machine_load,
  batan,
  clear,
  close_00,
  drag_00,
  stone_move,
  door_open,
  nejimaki,
  start_00,
};
inline constexpr int kSeTypeCount = 50;
// The effect names in SE_Type order; the clip catalogue lists its effects in this order.
extern const std::array<const char*, kSeTypeCount> kSeTypeNames;

enum BGM_Type { stage_bgm0 = 0, SILENCE = 999 };

// Plays the game's effects from a fixed pool of sources, and its music with cross-fades.
// The one instance lives across scene loads; a later scene's copy destroys itself.
class SoundManager : public Controller {
 public:
  static SoundManager* instance;
  static constexpr float CROSS_FADE_TIME = 1.0f;

  ~SoundManager() override;

  void Declare(Declarations& d) override;
  void Awake() override;
  void Update() override;

  void PlaySE(int seType);
  void StopSE();
  void PlayBGM(int bgmType, bool loopFlg);
  void StopBGM();
  void MuteBGM();
  void ResumeBGM();
  void SetAudioMixerVolume(float vol);

  // The player's sound switches, kept in the preferences as settings of their own (absent
  // means on). Each applies at once and is flushed straight away.
  static constexpr const char* MUSIC_KEY = "setting.music";
  static constexpr const char* EFFECTS_KEY = "setting.effects";
  bool musicOn() const { return musicOn_; }
  bool effectsOn() const { return effectsOn_; }
  void SetMusicOn(bool on);
  void SetEffectsOn(bool on);

  // Names of the effects played since the last call (the play driver's "sounds").
  std::vector<std::string> TakePlayedNames();

  float BGM_Volume = 0.1f;
  float SE_Volume = 0.2f;
  bool Mute = false;
  std::vector<std::string> BGM_Clips;
  std::vector<std::string> SE_Clips;
  std::array<AudioSource*, 2> BGM_Sources{};
  std::array<AudioSource*, 16> SE_Sources{};
  bool isCrossFading = false;
  int currentBgmIndex = 999;

 private:
  void CrossFade(int bgmIndex, bool loopFlg);
  // The effects group is heard only while the scene allows it and the player wants it.
  void ApplyMixer();

  std::array<GameObject*, 2> bgmObjects_{};
  int startMusic_ = SILENCE;
  Tween crossFade_;
  std::vector<std::string> played_;
  bool musicOn_ = true;
  bool effectsOn_ = true;
  // What the scene last asked of SetAudioMixerVolume.
  bool sceneEffectsOn_ = true;
};

// Plays an effect through the one sound manager; silent in a scene started without one.
inline void PlaySound(SE_Type se) {
  if (SoundManager::instance) SoundManager::instance->PlaySE(se);
}

}  // namespace paw
