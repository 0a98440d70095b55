// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controller.h"
#include "platform/math.h"
#include "platform/tween.h"
#include "save/save_data.h"
#include "save/save_store.h"
#include "shell/game_dialogs.h"
#include "shell/item_id.h"
#include "shell/messages.h"
#include "shell/pause_fades.h"
#include "shell/photo_reward.h"

namespace paw {

// The one manager of every scene the player acts in, and the handlers the content binds. It
// keeps the scene's save record and hands the rest to its parts: the messages, the dialogs, the
// photo reward, and the pause and fades that also lead out to the next cutscene or ending.
class GameManager : public Controller {
 public:
  // Owners of the input holds the manager takes: a device animation's pause, the photo reward.
  static constexpr std::string_view kPauseHold = PauseAndFades::kHold;
  static constexpr std::string_view kPhotoHold = PhotoReward::kHold;

  void Declare(Declarations& d) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void Describe(StateReport& report) const override;

  void Save();
  void ChangeGameChapter(int hintNum);
  void DisplayMessage(const std::string& mes, const std::string& mesEn);
  void ShowFlickEffects(const std::string& name);
  void ShowAccentEffects(const std::string& imageName);
  void PauseEventSystems();
  void ReturnEventSystems();
  void GoToMovie2();
  void GoToMovie3();
  void ShowDialog(int dialogNum);
  void HideDialog();
  void GoToTitle();
  void OnClickAlbumOKBtn();
  void OnClickTipsOKBtn();
  // Taking an item and spending it: forwarded to the rules the room registered.
  void GetItemActions(const std::string& itemName);
  void UsedItemAction(const std::string& itemName);
  void GetItemActions_room2(const std::string& itemName);
  void UsedItemAction_room2(const std::string& itemName);
  // Awards album photo `photo_num` (0 to 9) once, with its reward animation.
  void ShowGetPhotoAction(int photo_num);

  void Load();
  void initializeSaveData();

  SaveData saveData;
  std::string selectItem;  // an item's name (compare with Item), "" for none
  bool onZoomMode = false;
  bool playingMovie = false;
  ConfigSaveData configSaveData;

  // Controllers of later subsystems; empty in scenes that lack them.
  GameObject* touchManager = nullptr;
  GameObject* itemManager = nullptr;
  GameObject* itemManager_room2 = nullptr;
  GameObject* mainCtrl = nullptr;
  GameObject* mainCtrl_room2 = nullptr;
  GameObject* header = nullptr;
  GameObject* menu = nullptr;

  GameObject* panelBackBlack = nullptr;
  GameObject* imageBackBlack = nullptr;

  // The room camera controller installs these: look-around resumes from the camera's angles
  // after a device animation, and leaving room 1 hides its back button.
  std::function<void(Vec3)> setCameraTargetAngles;
  std::function<void()> hideCameraBackButton;

 private:
  // Each part owns its references, tweens and state; the scene's references keep their names.
  GameMessages messages_;
  GameDialogs dialogs_;
  PhotoReward photo_;
  PauseAndFades veils_;

  GameObject* sWidth = nullptr;
  GameObject* sHeight = nullptr;
  GameObject* fpsText = nullptr;
  int frameCount = 0;
  double prevTime = 0;
  double fps = 0;

  // The run's record, which outlives the scene; `saveData` is taken from it at creation and
  // handed back at every save.
  SaveStore* store_ = nullptr;
};

}  // namespace paw
