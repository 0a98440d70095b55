// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

// Sound effects, by their index into the clip list: the one list of them. The enum and the
// names come from it, and the clip catalogue must list exactly these, in this order.
#define PAW_SOUND_EFFECTS(X) \
  X(ceramic_01)              \
  X(drawer)                  \
  X(drawer_close)            \
  X(unlock_se)               \
  X(lock_00)                 \
  X(lock_01)                 \
  X(switch_00)               \
  X(wrench_00)               \
  X(drawer_01)               \
  X(drawer_close_01)         \
  X(wood_pachi)              \
  X(neji_00)                 \
  X(wood_cover)              \
  X(ceramic_00)              \
  X(cloth_00)                \
  X(bookshelf_00)            \
  X(lever_00)                \
  X(wood_kata)               \
  X(slide_00)                \
  X(water_loop)              \
  X(dial_00)                 \
  X(book_mekuru)             \
  X(book_close)              \
  X(kacha)                   \
  X(water_drain)             \
  X(water_drop_00)           \
  X(ladder)                  \
  X(event_powa)              \
  X(accent_pop)              \
  X(find_item)               \
  X(scissors)                \
  X(water_drop_02)           \
  X(landing)                 \
  X(rotate_02)               \
  X(kosure)                  \
  X(drop_00)                 \
  X(machine_open_02)         \
  X(accent_event)            \
  X(walk_09)                 \
  X(metal00)                 \
  X(pickup)                  \
  X(machine_load)            \
  X(batan)                   \
  X(clear)                   \
  X(close_00)                \
  X(drag_00)                 \
  X(stone_move)              \
  X(door_open)               \
  X(nejimaki)                \
  X(start_00)

enum SE_Type {
#define PAW_SOUND_EFFECT_ENUM(name) name,
  PAW_SOUND_EFFECTS(PAW_SOUND_EFFECT_ENUM)
#undef PAW_SOUND_EFFECT_ENUM
};

// The effect names in SE_Type order.
inline constexpr std::array kSeTypeNames = {
#define PAW_SOUND_EFFECT_NAME(name) #name,
    PAW_SOUND_EFFECTS(PAW_SOUND_EFFECT_NAME)
#undef PAW_SOUND_EFFECT_NAME
};
inline constexpr int kSeTypeCount = static_cast<int>(kSeTypeNames.size());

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
