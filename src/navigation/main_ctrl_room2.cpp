#include "navigation/main_ctrl_room2.h"

#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

constexpr Vec3 kDefaultPosition{1.4f, 1.6f, 0};
constexpr Vec3 kDoorFrontPosition{-9.5f, 2.9f, 0};
constexpr Vec3 kTrueDoorPosition{-5.5f, -6.4f, 0};
constexpr Vec3 kBlockDownSwitchPosition{-3.6f, -1.623f, 0};
// Facing across the pool towards the door: the heading of every overview but the descent's.
constexpr Vec3 kFacingDoor{0, 270, 0};

// One stepping stone of the descent: the crouch height, then the curve onto the next stone.
struct Hop {
  float sinkTo;
  Vec3 waypoints[3];
};
constexpr Hop kDescent[] = {
    {2.7f, {{-8.9f, 2.9f, 0}, {-8.3f, 3.0f, 0}, {-7.9f, 1.5f, 0}}},
    {1.3f, {{-7.9f, 1.5f, 0}, {-7.45f, 1.6f, 0}, {-7.0f, 1.0f, 0}}},
    {0.8f, {{-7.0f, 1.0f, 0}, {-6.5f, 1.1f, 0}, {-6.0f, 0.5f, 0}}},
    {0.3f, {{-6.0f, 0.5f, 0}, {-5.45f, 0.6f, 0}, {-4.9f, -0.1f, 0}}},
    {-0.3f, {{-4.9f, -0.1f, 0}, {-4.2f, 0.0f, 0}, {-3.6f, -1.623f, 0}}},
};

}  // namespace

MainCtrl_room2::MainCtrl_room2() : ViewpointCamera(LookLimits{.minPitch = -45, .maxPitch = 30}) {
  tweenTime = 0.8;
}

void MainCtrl_room2::Declare(Declarations& d) {
  ViewpointCamera::Declare(d);
  d.Ref("door_back_col", door_back_col);
  d.Ref("door_front_col", door_front_col);
  d.Ref("box0_col", box0_col);
  d.Ref("box1_col", box1_col);
  d.Ref("box1_key_col", box1_key_col);
  d.Ref("box2_col", box2_col);
  d.Ref("box3_col", box3_col);
  d.Ref("door_col", door_col);
  d.Ref("puzzle_col", puzzle_col);
  d.Ref("box2Cover_col", box2Cover_col);
  d.Ref("box3Cover_col", box3Cover_col);
  d.Ref("box3_zoom_col", box3_zoom_col);
  d.Ref("door_true_col", door_true_col);
  d.Ref("puzzle_removeBtn", puzzle_removeBtn);
  d.Handler("ResetCameraPosition", [this] { ResetCameraPosition(); });
  d.Handler("MoveDown", [this] { MoveDown(); });
}

void MainCtrl_room2::Start() {
  ViewpointCamera::Start();
  const std::string posName = save().loadPosName;
  LoadCameraPosition(posName);
  cameraLocation = posName;
}

SaveData& MainCtrl_room2::save() {
  return gameManager ? gameManager->saveData : scratchRecord_;
}

void MainCtrl_room2::SaveRecord() {
  if (gameManager) gameManager->Save();
}

bool MainCtrl_room2::PlayingMovie() const {
  return gameManager && gameManager->playingMovie;
}

void MainCtrl_room2::SetInput(bool enabled) {
  engine().dispatcher.SetEnabled(enabled);
}

void MainCtrl_room2::EnableTarget(GameObject* target, bool enabled) {
  if (target && target->tapTarget) target->tapTarget->enabled = enabled;
}

bool MainCtrl_room2::PuzzleSetInLockedBox() {
  return save().itemPuzzle == "used" && save().flag_room2_Box[2] == "lock";
}

void MainCtrl_room2::LoadCameraPosition(const std::string& posName) {
  struct Overview {
    const char* name;
    bool doorBack;
    bool doorFront;
    Vec3 position;
    Vec3 angles;
  };
  static constexpr Overview kOverviews[] = {
      {"default", false, true, kDefaultPosition, kFacingDoor},
      {"door_front", true, false, kDoorFrontPosition, kFacingDoor},
      {"trueDoor", false, false, kTrueDoorPosition, kFacingDoor},
      {"blockDownSwitch", false, true, kBlockDownSwitchPosition, {-20, 270, 0}},
  };
  for (const Overview& o : kOverviews) {
    if (posName != o.name) continue;
    EnableTarget(door_back_col, o.doorBack);
    EnableTarget(door_front_col, o.doorFront);
    object().transform.position = o.position;
    FaceAt(o.angles);
    HideBackButton();
    rangeOfMotion = "full";
    return;
  }
}

void MainCtrl_room2::ResetCameraPosition() {
  HideBackButton();
  rangeOfMotion = "full";
  cameraLocation = "default";
  newAngle = CameraAngles();
  lastAngle = newAngle;
}

void MainCtrl_room2::CloseUp(const std::string& name, const Pose& pose,
                             const std::function<void()>& targets) {
  ShowBlockPanel();
  MoveCameraActions("fixed", name, true, true);
  targets();
  StartCameraMove(pose.fov, pose.position, {pose.angles.x, pose.angles.y, 0}, tweenTime,
                  kDefaultEase, [this] { HideBlockPanel(); });
}

void MainCtrl_room2::MoveCameraPosition(const std::string& posName) {
  if (isDragging) return;
  const std::string at = cameraLocation;
  auto closeUp = [&](const Pose& pose, const std::function<void()>& targets) {
    CloseUp(posName, pose, targets);
  };
  if (posName == "box0") {
    if (at != "default") return;
    closeUp({std::nullopt, {2.65f, 1.6f, -2.07f}, {27, 160}},
            [&] { EnableTarget(box0_col, false); });
  } else if (posName == "box1") {
    if (at != "default" && at != "box1_key" && at != "box1_zoom") return;
    closeUp({53, {0.29f, 1.6f, -2.07f}, {27, 208}}, [&] {
      EnableTarget(box1_col, false);
      EnableTarget(box1_key_col, true);
    });
  } else if (posName == "box1_key") {
    if (at != "box1") return;
    closeUp({16, {-0.15f, 1.18f, -2.3f}, {14, 180}}, [&] { EnableTarget(box1_key_col, false); });
  } else if (posName == "box1_zoom") {
    if (at != "box1") return;
    ShowBlockPanel();
    // A shut box has nothing to look into: the panel goes again at once.
    if (save().flag_room2_Box[1] != "open") {
      HideBlockPanel();
      return;
    }
    closeUp({40, {-0.15f, 1.55f, -2.59f}, {56, 180}}, [&] {
      if (!save().flag_box1Pass) {
        save().flag_box1Pass = true;
        SaveRecord();
      }
    });
  } else if (posName == "box2") {
    if (at != "default" && at != "box2_zoom") return;
    closeUp({53, {2.65f, 1.6f, 2.07f}, {27, 20}}, [&] {
      EnableTarget(box2Cover_col, true);
      EnableTarget(puzzle_col, true);
      EnableTarget(box2_col, false);
    });
    if (PuzzleSetInLockedBox()) puzzle_removeBtn->SetActive(true);
  } else if (posName == "box2_zoom") {
    if (at != "box2") return;
    closeUp({24, {2.88f, 1.49f, 2.5f}, {30, 369}}, [&] {
      if (PuzzleSetInLockedBox()) puzzle_removeBtn->SetActive(false);
      EnableTarget(puzzle_col, false);
      EnableTarget(box2Cover_col, false);
    });
  } else if (posName == "box3") {
    if (at != "default" && at != "box3_zoom" && at != "box3_screw") return;
    closeUp({53, {0.29f, 1.6f, 2.07f}, {27, 332}}, [&] {
      const std::string& tablet = save().itemSekiban_full;
      EnableTarget(box3_zoom_col, tablet.empty() || tablet == "set");
      EnableTarget(box3Cover_col, true);
      EnableTarget(box3_col, false);
    });
  } else if (posName == "box3_zoom") {
    if (at != "box3") return;
    closeUp({49, {-0.15f, 1.6f, 2.55f}, {51, 0}}, [] {});
  } else if (posName == "box3_screw") {
    if (at != "box3") return;
    closeUp({23, {-0.15f, 1.6f, 2.55f}, {24, 4.5f}}, [&] { EnableTarget(box3Cover_col, false); });
  } else if (posName == "blockDownSwitch_zoom") {
    if (at != "blockDownSwitch") return;
    closeUp({std::nullopt, {-3.75f, -2.2f, 0}, {21, 249}},
            [&] { EnableTarget(box3Cover_col, false); });
  } else if (posName == "door") {
    if (at == "door_front") MoveToDoorZoom();
  } else if (posName == "blockZoom") {
    if (at == "door_front" && !save().flagShion) MoveToBlockZoom();
  } else if (posName == "trueDoor_zoom") {
    if (at == "trueDoor") MoveToTrueDoorZoom();
  } else if (posName == "trueDoor") {
    if (at == "trueDoor_zoom") MoveToTrueDoor();
  } else if (posName == "door_front") {
    MoveToDoorFront();
  } else if (posName == "default_door_front") {
    MoveToDefaultDoorFront();
  } else if (posName == "default") {
    MoveToDefault();
  } else if (posName == "blockDownSwitch") {
    MoveToBlockDownSwitch();
  }
}

void MainCtrl_room2::MoveToDoorZoom() {
  ShowBlockPanel();
  EnableTarget(door_col, false);
  MoveCameraActions("fixed", "door", true, true);
  TweenManager& tweens = engine().tweens;
  Tween seq = StartCameraSequence();
  seq.Insert(0, MoveTo(tweens, object(), {-12.8f, 2.9f, 0}, 1.4))
      .Insert(0, RotateTo(tweens, object(), {1, 270, 0}, 0.8))
      .Insert(0.6, FieldOfViewTo(tweens, object(), 40, 0.8))
      .OnComplete([this] { HideBlockPanel(); });
}

void MainCtrl_room2::MoveToBlockZoom() {
  ShowBlockPanel();
  MoveCameraActions("fixed", "blockZoom", true, true);
  TweenManager& tweens = engine().tweens;
  Tween seq = StartCameraSequence();
  seq.Insert(0, MoveTo(tweens, object(), {-7.8f, 2.4f, 0}, 0.6).SetEase(Ease::Linear))
      .Insert(0, RotateTo(tweens, object(), {50, 90, 0}, 0.6))
      .Insert(0.6, MoveTo(tweens, object(), {-7.55f, 1.4f, -0.08f}, 0.8))
      .Insert(0.6, RotateTo(tweens, object(), {53, 106, 0}, 0.8))
      .Insert(1.0, FieldOfViewTo(tweens, object(), 45, 0.8))
      .OnComplete([this] { HideBlockPanel(); });
}

void MainCtrl_room2::MoveToTrueDoorZoom() {
  ShowBlockPanel();
  EnableTarget(door_true_col, false);
  MoveCameraActions("fixed", "trueDoor_zoom", false, true);
  TweenManager& tweens = engine().tweens;
  Tween seq = StartCameraSequence();
  seq.Insert(0, MoveTo(tweens, object(), {-7.6f, -6.4f, 0}, 0.8).SetEase(Ease::Linear))
      .Insert(0.8, MoveTo(tweens, object(), {-8.4f, -6.1f, 0}, 0.8))
      .Insert(1.0, RotateTo(tweens, object(), {27, 270, 0}, 0.6))
      .OnComplete([this] { HideBlockPanel(); });
}

void MainCtrl_room2::MoveToTrueDoor() {
  ShowBlockPanel();
  save().loadPosName = "trueDoor";
  SaveRecord();
  EnableTarget(door_true_col, true);
  cameraLocation = "trueDoor";
  HideBackButton();
  newAngle = kFacingDoor;
  StartCameraMove(std::nullopt, kTrueDoorPosition, kFacingDoor, tweenTime, kDefaultEase,
                  [this] { FinishReturn(); });
}

void MainCtrl_room2::MoveToDoorFront() {
  if (cameraLocation == "blockDownSwitch") {
    if (gameManager) gameManager->DisplayMessage("もう戻る事はできない", "You can't go back.");
  } else if (cameraLocation == "default" && !save().flag_bridge) {
    if (gameManager) {
      gameManager->DisplayMessage("水中から岸に上がるのは無理そうだ",
                                  "It's impossible to get to\nshore from underwater.");
    }
  } else if (cameraLocation == "default") {
    HopToDoorFront();
  }
}

void MainCtrl_room2::HopToDoorFront() {
  ShowBlockPanel();
  save().loadPosName = "door_front";
  SaveRecord();
  EnableTarget(door_back_col, true);
  EnableTarget(door_front_col, false);
  cameraLocation = "door_front";
  lastAngle = kFacingDoor;
  newAngle = kFacingDoor;
  rangeOfMotion = "fixed";
  TweenManager& tweens = engine().tweens;
  Tween seq = StartCameraSequence();
  seq.OnStart([this] { SetInput(false); })
      .Insert(0, MoveTo(tweens, object(), {-2, 1.6f, 0}, 0.6))
      .Insert(0, RotateTo(tweens, object(), {30, 270, 0}, 0.6))
      .Insert(0.6, JumpTo(tweens, object(), {-8.3f, 2.9f, 0}, 0.3f, 6, 2.0).SetEase(Ease::Linear))
      .Insert(2.6, MoveTo(tweens, object(), kDoorFrontPosition, 0.4))
      .Insert(2.6, RotateTo(tweens, object(), kFacingDoor, 0.4))
      .OnComplete([this] {
        HideBlockPanel();
        SetInput(true);
        rangeOfMotion = "full";
      });
}

void MainCtrl_room2::MoveToDefaultDoorFront() {
  ShowBlockPanel();
  save().loadPosName = "door_front";
  SaveRecord();
  EnableTarget(door_col, true);
  HideBackButton();
  cameraLocation = "door_front";
  TweenManager& tweens = engine().tweens;
  Tween seq = StartCameraSequence();
  seq.Insert(0, FieldOfViewTo(tweens, object(), defaultFov, 0.8))
      .Insert(0, MoveTo(tweens, object(), kDoorFrontPosition, 1.2))
      .Insert(0, RotateTo(tweens, object(), {lastAngle.x, lastAngle.y, 0}, 0.8))
      .OnComplete([this] { FinishReturn(); });
  newAngle = lastAngle;
}

void MainCtrl_room2::MoveToDefault() {
  ShowBlockPanel();
  HideBackButton();
  if (cameraLocation == "box0") EnableTarget(box0_col, true);
  if (cameraLocation == "box1") EnableTarget(box1_col, true);
  if (cameraLocation == "box2") {
    EnableTarget(box2_col, true);
    if (save().itemPuzzle == "used") puzzle_removeBtn->SetActive(false);
  }
  if (cameraLocation == "box3" || cameraLocation == "box3_zoom") EnableTarget(box3_col, true);

  if (cameraLocation == "door_front") {
    // Once the tablet is in the door, the way back leads down the stones instead.
    if (save().itemSekiban_full == "used") {
      MoveToBlockDownSwitch();
    } else {
      HopBackToDefault();
    }
    return;
  }
  save().loadPosName = "default";
  SaveRecord();
  cameraLocation = "default";
  StartCameraMove(defaultFov, kDefaultPosition, {lastAngle.x, lastAngle.y, 0}, tweenTime,
                  kDefaultEase, [this] { FinishReturn(); });
  newAngle = lastAngle;
}

void MainCtrl_room2::HopBackToDefault() {
  save().loadPosName = "default";
  SaveRecord();
  EnableTarget(door_back_col, false);
  EnableTarget(door_front_col, true);
  rangeOfMotion = "fixed";
  TweenManager& tweens = engine().tweens;
  Tween seq = StartCameraSequence();
  seq.OnStart([this] { SetInput(false); })
      .Insert(0, MoveTo(tweens, object(), {-8.2f, 2.9f, 0}, 0.4))
      .Insert(0, RotateTo(tweens, object(), {30, 90, 0}, 0.4))
      .Insert(0.4, JumpTo(tweens, object(), {-2, 1.6f, 0}, 0.3f, 6, 2.0).SetEase(Ease::Linear))
      .Insert(2.4, RotateTo(tweens, object(), {10, 90, 0}, 0.6).SetEase(Ease::Linear))
      .Insert(2.4, MoveTo(tweens, object(), kDefaultPosition, 0.6))
      .OnComplete([this] {
        HideBlockPanel();
        SetInput(true);
        rangeOfMotion = "full";
      });
  cameraLocation = "default";
  lastAngle = {10, 90, 0};
  newAngle = lastAngle;
}

void MainCtrl_room2::MoveToBlockDownSwitch() {
  if (cameraLocation == "door_front") {
    ShowBlockPanel();
    save().loadPosName = "blockDownSwitch";
    SaveRecord();
    EnableTarget(door_back_col, false);
    EnableTarget(door_front_col, true);
    cameraLocation = "blockDownSwitch";
    MoveDown();
  } else if (cameraLocation == "blockDownSwitch_zoom") {
    ShowBlockPanel();
    cameraLocation = "blockDownSwitch";
    HideBackButton();
    newAngle = lastAngle;
    StartCameraMove(std::nullopt, kBlockDownSwitchPosition, lastAngle, tweenTime, kDefaultEase,
                    [this] {
                      HideBlockPanel();
                      rangeOfMotion = "full";
                    });
  }
}

void MainCtrl_room2::MoveDown() {
  rangeOfMotion = "fixed";
  newAngle = {0, 90, 0};
  TweenManager& tweens = engine().tweens;
  Tween seq = StartCameraSequence();
  seq.OnStart([this] { SetInput(false); })
      .Insert(0, MoveTo(tweens, object(), {-8.9f, 2.9f, 0}, 0.6))
      .Insert(0, RotateTo(tweens, object(), {40, 90, 0}, 0.6));
  double t = 0.6;
  for (const Hop& hop : kDescent) {
    t += 0.2;
    seq.Insert(t, MoveYTo(tweens, object(), hop.sinkTo, 0.4));
    t += 0.4;
    seq.Insert(t,
               PathTo(tweens, object(), {hop.waypoints[0], hop.waypoints[1], hop.waypoints[2]}, 0.8)
                   .SetEase(Ease::InSine));
    t += 0.8;
  }
  seq.Insert(t, RotateTo(tweens, object(), {0, 90, 0}, 0.4)).OnComplete([this] {
    HideBlockPanel();
    SetInput(true);
    rangeOfMotion = "full";
  });
}

void MainCtrl_room2::FinishReturn() {
  HideBlockPanel();
  if (!PlayingMovie()) rangeOfMotion = "full";
}

void MainCtrl_room2::OnClickBtnBack() {
  if (CloseZoomViewIfOpen()) return;
  const std::string& at = cameraLocation;
  if (at == "box1_zoom" || at == "box1_key") {
    MoveCameraPosition("box1");
  } else if (at == "box3_zoom" || at == "box3_screw") {
    MoveCameraPosition("box3");
  } else if (at == "box2_zoom") {
    MoveCameraPosition("box2");
  } else if (at == "blockDownSwitch_zoom") {
    MoveCameraPosition("blockDownSwitch");
  } else if (at == "trueDoor_zoom") {
    MoveCameraPosition("trueDoor");
  } else if (at == "door" || at == "blockZoom") {
    MoveCameraPosition("default_door_front");
  } else {
    MoveCameraPosition("default");
  }
}

}  // namespace paw
