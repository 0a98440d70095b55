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

namespace paw {

// The one manager of every scene the player acts in: owns the scene's save record, fades the
// scene in, runs the first-run dialogs, shows messages, swipe hints and accents, pauses input
// around device animations and leads out to the next cutscene or ending.
class GameManager : public Controller {
 public:
  // Owners of the input holds the manager takes: a device animation's pause, the photo reward.
  static constexpr std::string_view kPauseHold = "GameManager.Pause";
  static constexpr std::string_view kPhotoHold = "GameManager.PhotoReward";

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
  // The item rules (item_rules.cpp): taking an item and spending it, row by row.
  void GetItemActions(const std::string& itemName);
  void UsedItemAction(const std::string& itemName);
  void GetItemActions_room2(const std::string& itemName);
  void UsedItemAction_room2(const std::string& itemName);
  // Awards album photo `photo_num` (0 to 9) once, with its reward animation.
  void ShowGetPhotoAction(int photo_num);

  void Load();
  void initializeSaveData();

  SaveData saveData;
  std::string selectItem;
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
  GameObject* dialog = nullptr;
  std::array<GameObject*, 3> dialog_tips{};
  GameObject* dialog_contact = nullptr;
  GameObject* dialog_album = nullptr;
  int current_state = 0;

  GameObject* fadeObject = nullptr;
  GameObject* fade_Image = nullptr;
  Tween fadeTween;

  GameObject* messageWindow = nullptr;
  GameObject* messageText = nullptr;
  GameObject* messageWindowImage = nullptr;
  int messageSerial = 0;

  GameObject* flickIcons = nullptr;
  GameObject* flickFinger = nullptr;
  GameObject* flickDown = nullptr;
  GameObject* flickUp = nullptr;
  GameObject* flickLeft = nullptr;
  GameObject* flickRight = nullptr;
  Tween flickTween;

  GameObject* accentPanel = nullptr;
  GameObject* accentCircle = nullptr;
  GameObject* accentKeyObject = nullptr;
  GameObject* accentOpenKeyObject = nullptr;
  GameObject* accentTargetObject = nullptr;
  Tween accentTween;

  std::vector<GameObject*> panelPause;
  Tween pauseTween;

  GameObject* photo_panel = nullptr;
  GameObject* photo_image = nullptr;
  GameObject* kirakiraEF = nullptr;
  GameObject* pikapikaEF = nullptr;
  GameObject* powapowaEF = nullptr;
  // The effects' common parent, placed in front of the camera when a photo is awarded.
  GameObject* photoEffects = nullptr;
  Tween photo_tween;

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
