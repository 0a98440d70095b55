#include "navigation/main_ctrl.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

const Vec3 kDefaultPosition{0, 1.6f, 0.9f};
const Vec3 kDefaultAngles{11, 180, 0};
const Vec3 kLoftPosition{2.35f, 3.5f, 1.35f};
// Rows that leave the field of view as it is.
constexpr std::nullopt_t kKeepFov = std::nullopt;
// Climbing the ladder always ends facing along it, towards the loft.
const Vec3 kLadderAngles{0, 90, 0};

bool OneOf(const std::string& value, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), value) != names.end();
}

void PlaySE(SE_Type se) {
  if (SoundManager::instance) SoundManager::instance->PlaySE(se);
}

}  // namespace

void MainCtrl::Declare(Declarations& d) {
  using Need = Declarations::Need;
  ViewpointCamera::Declare(d);
  d.Ref("ladderSwitch", ladderSwitch, Need::Optional);
  d.Ref("highShelf", highShelf, Need::Optional);
  d.Ref("sinkCollider", sinkCollider);
  d.Refs("sinkDoorCollider", sinkDoorCollider);
  d.Ref("chestCollider", chestCollider);
  d.Ref("chestDrawer2Col", chestDrawer2Col);
  d.Ref("bookDialsCol", bookDialsCol);
  d.Ref("coatRackCol", coatRackCol);
  d.Ref("bedCol", bedCol);
  d.Ref("leverCol", leverCol);
  d.Ref("leverCoverCol", leverCoverCol);
  d.Refs("tvShelfDoorCol", tvShelfDoorCol);
  d.Ref("tvShelfCol", tvShelfCol);
  d.Ref("hatchCol", hatchCol);
  d.Ref("hatchPanelCol", hatchPanelCol);
  d.Ref("basebordCol", basebordCol);
  d.Refs("ladderSwitchCollider", ladderSwitchCollider);
}

void MainCtrl::Start() {
  ViewpointCamera::Start();
  const std::string saved = save().loadPosName;
  LoadCameraPosition(saved);
  cameraLocation = saved;
  EnableTargets(ladderSwitchCollider, 0, 5, false);
  if (save().flagLadder) EnableTargets(ladderSwitchCollider, 6, 6, false);
}

SaveData& MainCtrl::save() {
  return gameManager ? gameManager->saveData : scratchRecord_;
}

void MainCtrl::SaveRecord() {
  if (gameManager) gameManager->Save();
}

void MainCtrl::EnableTarget(GameObject* target, bool enabled) {
  if (target && target->tapTarget) target->tapTarget->enabled = enabled;
}

void MainCtrl::EnableTargets(const std::vector<GameObject*>& targets, size_t from, size_t to,
                             bool enabled) {
  for (size_t i = from; i <= to && i < targets.size(); ++i) EnableTarget(targets[i], enabled);
}

void MainCtrl::LoadCameraPosition(const std::string& posName) {
  if (posName == "default") {
    HideBackButton();
    object().transform.position = kDefaultPosition;
    object().transform.euler = kDefaultAngles;
    rangeOfMotion = "full";
  } else if (posName == "loft") {
    ShowBackButton();
    object().transform.position = kLoftPosition;
    object().transform.euler = kLadderAngles;
    rangeOfMotion = "full";
  }
  newAngle = CameraAngles();
}

void MainCtrl::ResetCameraPosition() {
  HideBackButton();
  rangeOfMotion = "full";
  cameraLocation = "default";
  newAngle = CameraAngles();
}

void MainCtrl::CloseUp(const std::string& name, Setup setup, const Pose& pose, double time,
                       const std::function<void()>& targets) {
  ShowBlockPanel();
  if (setup == Setup::A) {
    MoveCameraActions("fixed", name, true, true);
  } else {
    cameraLocation = name;
    rangeOfMotion = "fixed";
  }
  if (targets) targets();
  StartCameraMove(pose.fov, pose.position, {pose.angles.x, pose.angles.y, 0}, time, kDefaultEase,
                  [this] { HideBlockPanel(); });
}

void MainCtrl::MoveCameraPosition(const std::string& posName) {
  if (MoveRefused()) return;
  const std::string at = cameraLocation;
  const SaveData& s = save();

  // Furniture seen from the overview first brings the player to the piece it belongs to.
  if (at == "default" && OneOf(posName, {"books", "bookDial"})) return MoveCameraPosition("chest");
  if (at == "default" && posName == "dialSwitch") return MoveCameraPosition("sink");

  if (posName == "default") {
    if (at == "loft") return ClimbDown();
    return MoveToDefault();
  }
  if (posName == "sink") {
    if (!OneOf(at, {"default", "dialSwitch", "sink", "sinkValves", "sinkDoor"})) return;
    ShowBlockPanel();
    rangeOfMotion = "fixed";
    EnableTargets(sinkDoorCollider, 0, 2, true);
    EnableTarget(sinkCollider, s.flagSinkDoor == "open");
    // A second look at the sink goes down to its valves.
    if (at == "sink") return MoveCameraPosition("sinkValves");
    MoveCameraActions("fixed", "sink", at == "default", true);
    StartCameraMove(defaultFov, {-1, 1.6f, 1.11f}, {33, 270, 0}, tweenTime, kDefaultEase,
                    [this] { HideBlockPanel(); });
    return;
  }
  if (posName == "sinkValves") {
    if (at != "sink") return;
    return CloseUp(posName, Setup::L, {45, {-1.3f, 0.5f, 1.11f}, {0, 270}}, tweenTime,
                   [this] { EnableTarget(sinkCollider, false); });
  }
  if (posName == "sinkDoor") {
    if (!OneOf(at, {"default", "sink"})) return;
    return CloseUp(posName, Setup::A, {45, {-1.64f, 0.72f, 1.36f}, {20, 300}}, tweenTime);
  }
  if (posName == "dialSwitch") {
    if (at != "sink" || s.flagSinkDoor == "open") return;
    return CloseUp(posName, Setup::L, {16, {-1.5f, 0.17f, 1.386f}, {0, 270}}, tweenTime,
                   [this] { EnableTargets(sinkDoorCollider, 0, 2, false); });
  }
  if (posName == "chest") {
    if (!OneOf(at, {"default", "books", "bookDial"})) return;
    ShowBlockPanel();
    rangeOfMotion = "fixed";
    EnableTarget(chestCollider, false);
    if (at == "bookDial") {
      EnableTarget(chestDrawer2Col, true);
      EnableTarget(bookDialsCol, true);
    }
    MoveCameraActions("fixed", "chest", at == "default", true);
    StartCameraMove(defaultFov, {1.6f, 1.3f, -1.4f}, {30, 180, 0}, tweenTime, kDefaultEase,
                    [this] { HideBlockPanel(); });
    return;
  }
  if (posName == "books") {
    if (at != "chest") return;
    return CloseUp(posName, Setup::L, {45, {1.6f, 0.84f, -2}, {11, 180}}, tweenTime);
  }
  if (posName == "bookDial") {
    if (at != "chest") return;
    return CloseUp(posName, Setup::L, {28, {1.42f, 0.52f, -2}, {30, 180}}, tweenTime, [this] {
      EnableTarget(chestDrawer2Col, false);
      EnableTarget(bookDialsCol, false);
    });
  }
  if (posName == "tvShelf") {
    if (!OneOf(at, {"default", "tvShelfBtns"}) || s.flagTVLever.empty() || s.flagTVLever == "down")
      return;
    return CloseUp(posName, Setup::A, {kKeepFov, {0, 1.6f, 1.84f}, {0, 0}}, tweenTime,
                   [this] { EnableTarget(tvShelfCol, false); });
  }
  if (posName == "tvShelfBtns") {
    if (at != "tvShelf") return;
    return CloseUp(posName, Setup::L, {kKeepFov, {0, 1.5f, 2.25f}, {0, 0}}, tweenTime,
                   [this] { EnableTargets(tvShelfDoorCol, 0, 1, false); });
  }
  if (posName == "leverSwitch") {
    if (at != "default") return;
    return CloseUp(posName, Setup::A, {30, {-1.55f, 1.05f, 1.9f}, {25, 335}}, tweenTime,
                   [this, &s] {
                     if (s.itemDriver == "used") {
                       EnableTarget(leverCoverCol, true);
                       if (s.flagTVLever.empty()) EnableTarget(leverCol, false);
                     } else {
                       EnableTarget(leverCol, false);
                     }
                   });
  }
  if (posName == "leverCover") {
    if (at != "default") return;
    return CloseUp(posName, Setup::A, {45, {-1.3f, 0.58f, 1.88f}, {40, 302}}, tweenTime,
                   [this, &s] {
                     if (s.flagLeverCover) EnableTarget(leverCoverCol, false);
                   });
  }
  if (posName == "hatch") {
    if (!OneOf(at, {"default", "hatchPanel", "hatchZoom"}) || s.flagDoorBtn != "hatchOpen") return;
    return CloseUp(posName, Setup::A, {53, {2.2f, 1.6f, -0.3f}, {25, 90}}, tweenTime, [this] {
      EnableTarget(hatchCol, false);
      EnableTarget(hatchPanelCol, true);
    });
  }
  if (posName == "hatchPanel") {
    if (!OneOf(at, {"hatch", "hatchNeji", "hatchPanelZoom"}) || s.flagHatch == "unlock") return;
    return CloseUp(posName, Setup::L, {25, {3.5f, 1.35f, -0.3f}, {20, 90}}, tweenTime,
                   [this] { EnableTarget(hatchPanelCol, false); });
  }
  if (posName == "hatchNeji") {
    if (at != "hatchPanel") return;
    return CloseUp(posName, Setup::L, {10, {3.5f, 1.41f, 0.86f}, {20, 130}}, tweenTime,
                   [this] { EnableTarget(hatchPanelCol, false); });
  }
  if (posName == "hatchPanelZoom") {
    if (at != "hatchPanel") return;
    return CloseUp(posName, Setup::L, {18, {3.5f, 1.04f, -0.3f}, {10, 90}}, tweenTime,
                   [this] { EnableTarget(hatchPanelCol, false); });
  }
  if (posName == "hatchZoom") {
    if (at != "hatch") return;
    return CloseUp(posName, Setup::L, {kKeepFov, {3.39f, 1.2f, -0.3f}, {50, 90}}, tweenTime,
                   [this] { EnableTarget(hatchPanelCol, false); });
  }
  if (posName == "doorBtn") {
    if (at != "default") return;
    return CloseUp(posName, Setup::A, {40, {2.1f, 0.47f, -0.425f}, {50, 90}}, tweenTime);
  }
  if (posName == "petFoodStand") {
    if (at != "default" || !s.flagDoorBtn.empty()) return;
    return CloseUp(posName, Setup::A, {kKeepFov, {1.9f, 0.6f, 0.02f}, {32, 90}}, tweenTime);
  }
  if (posName == "ladderSwitch") {
    if (!OneOf(at, {"default", "ladderSwitch_zoom"})) return;
    return CloseUp(posName, Setup::A, {15, {2.37f, 1.252f, 1.527f}, {14, 90}},
                   at == "ladderSwitch_zoom" ? 0.5 : 1.4, [this] {
                     EnableTargets(ladderSwitchCollider, 0, 5, true);
                     EnableTargets(ladderSwitchCollider, 6, 6, false);
                   });
  }
  if (posName == "ladderSwitch_zoom") {
    if (at != "ladderSwitch") return;
    return CloseUp(posName, Setup::A, {9, {2.5f, 1.185f, 1.527f}, {15, 90}}, 0.5);
  }
  if (posName == "plant") {
    if (at != "default") return;
    return CloseUp(posName, Setup::A, {kKeepFov, {-1.28f, 0.9f, -1.6f}, {30, 200}}, tweenTime);
  }
  if (posName == "coatRack") {
    if (at != "default") return;
    return CloseUp(posName, Setup::A, {kKeepFov, {-1.5f, 1.6f, -0.24f}, {15, 234}}, tweenTime,
                   [this] { EnableTarget(coatRackCol, false); });
  }
  if (posName == "highShelf") {
    if (at != "default") return;
    return CloseUp(posName, Setup::A, {kKeepFov, {-1.3f, 1.6f, 0.85f}, {-40, 253}}, tweenTime);
  }
  if (posName == "cushion") {
    if (at != "default") return;
    return CloseUp(posName, Setup::A, {kKeepFov, {-0.26f, 1.26f, -0.6f}, {30, 186}}, tweenTime);
  }
  if (posName == "socket") {
    if (at != "default") return;
    return CloseUp(posName, Setup::A, {35, {2.9f, 1.41f, -2.6f}, {34, 161}}, 1.4);
  }
  if (posName == "baseboard") {
    if (!OneOf(at, {"default", "baseboardZoom"}) || s.itemWatergun != "used") return;
    return CloseUp(posName, Setup::A, {53, {2.8f, 0.55f, -2.33f}, {31, 166}}, tweenTime,
                   [this] { EnableTarget(basebordCol, true); });
  }
  if (posName == "baseboardZoom") {
    if (at != "baseboard") return;
    return CloseUp(posName, Setup::A, {25, {2.855f, 0.55f, -2.55f}, {34, 166}}, tweenTime,
                   [this, &s] {
                     if (s.flagBaseboard) EnableTarget(basebordCol, false);
                   });
  }
  if (posName == "table") {
    if (at != "default") return;
    // The table is only looked at, but the panel must not outlive the move: hidden at its end.
    return CloseUp(posName, Setup::A, {kKeepFov, {0, 1.4f, 0.4f}, {45, 180}}, tweenTime);
  }
  if (posName == "bed") {
    if (at != "loft") return;
    CloseUp(posName, Setup::A, {kKeepFov, {2.82f, 2.63f, 1.35f}, {0, 180}}, tweenTime,
            [this] { EnableTarget(bedCol, false); });
    // The first look at the bed is the album's photo 1.
    cameraTween.OnComplete([this] {
      HideBlockPanel();
      if (gameManager) gameManager->ShowGetPhotoAction(1);
    });
    return;
  }
  if (posName == "loft") {
    if (at == "default") ClimbUp();
    return;
  }
  if (posName == "loftWall") {
    if (at == "loft") MoveToLoftWall();
    return;
  }
  if (posName == "default_loft") return MoveToDefaultLoft();
  if (posName == "telescope") {
    if (at == "loft") ShowTelescopeView();
    return;
  }
  if (posName == "backTelescope") return BackFromTelescope();
}

void MainCtrl::MoveToDefault() {
  ShowBlockPanel();
  save().loadPosName = "default";
  SaveRecord();
  HideBackButton();
  const std::string& leaving = cameraLocation;
  if (leaving == "leverSwitch") EnableTarget(leverCol, true);
  if (leaving == "sink") EnableTarget(sinkCollider, true);
  if (leaving == "coatRack") EnableTarget(coatRackCol, true);
  if (leaving == "tvShelf") EnableTarget(tvShelfCol, true);
  if (leaving == "hatch") EnableTarget(hatchCol, true);
  if (leaving == "chest") EnableTarget(chestCollider, true);
  if (leaving == "leverCover") EnableTarget(leverCoverCol, true);
  if (leaving == "ladderSwitch") {
    EnableTargets(ladderSwitchCollider, 0, 5, false);
    EnableTargets(ladderSwitchCollider, 6, 6, true);
  }
  cameraLocation = "default";
  const Vec3 facing{lastAngle.x, lastAngle.y, 0};
  newAngle = facing;
  StartCameraMove(defaultFov, kDefaultPosition, facing, tweenTime, kDefaultEase, [this] {
    HideBlockPanel();
    if (!(gameManager && gameManager->playingMovie)) rangeOfMotion = "full";
  });
}

void MainCtrl::ClimbUp() {
  ShowBlockPanel();
  save().loadPosName = "loft";
  SaveRecord();
  cameraLocation = "loft";
  lastAngle = kLadderAngles;
  newAngle = kLadderAngles;
  rangeOfMotion = "fixed";
  TweenManager& tw = engine().tweens;
  GameObject& camera = object();
  StartCameraSequence()
      .OnStart([this] { engine().dispatcher.SetEnabled(false); })
      .Insert(0.0, MoveTo(tw, camera, {0.5f, 1.6f, 1.35f}, 0.3))
      .Insert(0.0, RotateTo(tw, camera, kLadderAngles, 0.3))
      .InsertCallback(0.3, [] { PlaySE(metal00); })
      .Insert(0.3, MoveTo(tw, camera, {0.5f, 2.4f, 1.35f}, 0.4).SetEase(Ease::OutQuart))
      .Insert(0.7, MoveTo(tw, camera, {0.5f, 3.2f, 1.35f}, 0.4).SetEase(Ease::OutQuart))
      .Insert(1.1, MoveTo(tw, camera, kLoftPosition, 0.4))
      .OnComplete([this] {
        HideBlockPanel();
        engine().dispatcher.SetEnabled(true);
        ShowBackButton();
        rangeOfMotion = "full";
      });
}

void MainCtrl::ClimbDown() {
  ShowBlockPanel();
  save().loadPosName = "default";
  SaveRecord();
  HideBackButton();
  rangeOfMotion = "fixed";
  cameraLocation = "default";
  lastAngle = kLadderAngles;
  newAngle = kLadderAngles;
  TweenManager& tw = engine().tweens;
  GameObject& camera = object();
  StartCameraSequence()
      .OnStart([this] { engine().dispatcher.SetEnabled(false); })
      .Insert(0.0, MoveTo(tw, camera, {0.5f, 3.2f, 1.35f}, 1.0))
      .Insert(0.0, RotateTo(tw, camera, kLadderAngles, 1.0))
      .InsertCallback(1.0, [] { PlaySE(metal00); })
      .Insert(1.0, MoveTo(tw, camera, {0.5f, 2.4f, 1.35f}, 0.3).SetEase(Ease::OutQuart))
      .Insert(1.3, MoveTo(tw, camera, {0.5f, 1.6f, 1.35f}, 0.3).SetEase(Ease::OutQuart))
      .Insert(1.6, MoveTo(tw, camera, kDefaultPosition, 0.3))
      .OnComplete([this] {
        HideBlockPanel();
        engine().dispatcher.SetEnabled(true);
        rangeOfMotion = "full";
      });
}

void MainCtrl::MoveToLoftWall() {
  ShowBlockPanel();
  MoveCameraActions("fixed", "loftWall", true, true);
  EnableTarget(bedCol, false);
  TweenManager& tw = engine().tweens;
  GameObject& camera = object();
  StartCameraSequence()
      .Insert(0.0, MoveTo(tw, camera, {2.35f, 3.5f, 0.9f}, 0.4).SetEase(Ease::Linear))
      .InsertCallback(0.4, [] { PlaySE(walk_09); })
      .Insert(0.4, MoveYTo(tw, camera, 3.9f, 0.4).SetEase(Ease::Linear))
      .Insert(0.8, MoveTo(tw, camera, {2.79f, 3.8f, -1.3f}, 1.0))
      .Insert(0.8, RotateTo(tw, camera, {0, 180, 0}, 1.0))
      .OnComplete([this] { HideBlockPanel(); });
}

void MainCtrl::MoveToDefaultLoft() {
  save().loadPosName = "loft";
  SaveRecord();
  ShowBlockPanel();
  EnableTarget(bedCol, true);
  const bool fromWall = cameraLocation == "loftWall";
  cameraLocation = "loft";
  TweenManager& tw = engine().tweens;
  GameObject& camera = object();
  const Vec3 facing{lastAngle.x, lastAngle.y, 0};
  Tween seq = StartCameraSequence();
  double at = 0;
  if (fromWall) {
    // Back along the loft the way the player came: away from the wall, then down.
    PlaySE(walk_09);
    seq.Insert(0.0, MoveTo(tw, camera, {2.35f, 3.9f, 0.9f}, 0.6).SetEase(Ease::Linear))
        .Insert(0.6, MoveYTo(tw, camera, 3.5f, 0.4).SetEase(Ease::Linear));
    at = 1.0;
  }
  seq.Insert(at, MoveTo(tw, camera, kLoftPosition, 1.0))
      .Insert(at, RotateTo(tw, camera, facing, 1.0))
      .OnComplete([this] {
        HideBlockPanel();
        rangeOfMotion = "full";
      });
}

void MainCtrl::ShowTelescopeView() {
  PlaySE(pickup);
  MoveCameraActions("fixed", "telescope", true, true);
  if (showTelescope) showTelescope();
}

void MainCtrl::BackFromTelescope() {
  EnableTarget(bedCol, true);
  rangeOfMotion = "full";
  cameraLocation = "loft";
  if (object().camera) object().camera->fieldOfView = defaultFov;
  FaceAt(lastAngle);
}

void MainCtrl::OnClickBtnBack() {
  if (CloseZoomViewIfOpen()) return;
  const std::string at = cameraLocation;
  if (at == "telescope") {
    // The high shelf closes its view and then asks for "backTelescope" itself.
    if (hideTelescope) {
      hideTelescope();
    } else {
      MoveCameraPosition("backTelescope");
    }
    return;
  }
  if (OneOf(at, {"bed", "loftWall"})) return MoveCameraPosition("default_loft");
  if (OneOf(at, {"sinkValves", "sinkDoor", "dialSwitch"})) return MoveCameraPosition("sink");
  if (OneOf(at, {"books", "bookDial"})) return MoveCameraPosition("chest");
  if (at == "ladderSwitch_zoom") return MoveCameraPosition("ladderSwitch");
  if (at == "baseboardZoom") return MoveCameraPosition("baseboard");
  if (OneOf(at, {"hatchPanel", "hatchZoom"})) return MoveCameraPosition("hatch");
  if (OneOf(at, {"hatchNeji", "hatchPanelZoom"})) return MoveCameraPosition("hatchPanel");
  if (at == "tvShelfBtns") {
    MoveCameraPosition("tvShelf");
    EnableTargets(tvShelfDoorCol, 0, 1, true);
    return;
  }
  if (at == "plant" && plantLifted && plantLifted() && returnPlant) returnPlant();
  MoveCameraPosition("default");
}

}  // namespace paw
