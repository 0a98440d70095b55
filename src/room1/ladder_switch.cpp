// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/ladder_switch.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "platform/engine.h"
#include "platform/object_ref.h"
#include "platform/object_tweens.h"
#include "save/chapters.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Runs the puzzle that brings the ladder down. The plate's state in the save steers most of it:
// lifting the plant gives access to the plate, and setting the plate into the hollow pushes the
// paw buttons out. Each accepted press is added to pawsOrder, and once that is as long as
// kOpeningOrder the attempt ends in OpenLock or FailFlash. Start rebuilds plant, plate, paws,
// lamps and ladder from the save without animation.
constexpr std::string_view kHold = "LadderSwitch";

struct Pose {
  Vec3 position;
  Vec3 angles;
};

// Standing crooked on the plate's far side, so the near edge of its rim peeks out at the room.
const Pose kPlantOnPlate{{-1.724f, 0.035f, -2.752f}, {355, 27, 5}};
const Pose kPlantOnFloor{{-1.6762f, 0.01f, -2.6527f}, {0, 0, 0}};
const Vec3 kFacingLadder{18, 62, 0};
// The up and down positions of each ladder part differ in y alone, which is why OpenLock animates
// just the height.
const Vec3 kLadder1Up{1.813f, 3.0f, 1.352f};
const Vec3 kLadder2Up{1.743f, 2.7f, 1.352f};
const Vec3 kLadder1Down{1.813f, 1.735f, 1.352f};
const Vec3 kLadder2Down{1.743f, 0.715f, 1.352f};
// One plate object shows both faces: half a turn about y switches between dirty and clean.
const Vec3 kPlateCleanAngles{0, 180, 0};
const Vec3 kPlateDirtyAngles{0, 0, 0};
constexpr float kPawRetracted = 0.1f;
constexpr float kPawOut = 1;
constexpr float kPlantLiftedY = 0.25f;

// The lamp number indexes the table unchecked, so it must stay within 0 to 2 and follow the
// table's order. Lamp 1, for example, gives a yaw of -90.
Vec3 LampAngles(int lamp) {
  // Off, lit, fail: the lamp turns a different face to the room.
  constexpr float kYaw[] = {0, -90, 90};
  return {0, kYaw[lamp], 0};
}

bool Is(ItemState word, ItemState state) { return word == state; }

}  // namespace

void LadderSwitch::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl", mainCtrl);
  d.Ref("mainCamera", mainCamera);
  d.Ref("cam", cam);
  d.Refs("pawBtn", pawBtn);
  d.Refs("ladderLamp", ladderLamp);
  d.Ref("ladder1", ladder1);
  d.Ref("ladder2", ladder2);
  d.Ref("plateRender", plateRender);
  d.Ref("plate_ladder", plate_ladder);
  d.Ref("plant", plant);
  d.Setting("pawDigits", pawDigits);
  d.Handler("LadderPointerClick", [this](const std::string& name) { LadderPointerClick(name); });
  d.Handler("OnClickPlant", [this] { OnClickPlant(); });
  d.Handler("OnClickPlate_plant", [this] { OnClickPlate_plant(); });
  d.Handler("OnClickPawPlate", [this] { OnClickPawPlate(); });
  d.Handler("PointerDownPawBtn", [this](int n) { PointerDownPawBtn(n); });
  d.Handler("PointerUpDialPawBtn", [this](int n) { PointerUpDialPawBtn(n); });
}

void LadderSwitch::Start() {
  mainCtrl->plantLifted = WhileAlive(&object(), [this] { return pickUpPlant; });
  mainCtrl->returnPlant = WhileAlive(&object(), [this] { ReturnPlant(); });
  const SaveData& s = save();
  // In these three states the plate is not in the hollow, so it is hidden there and the paws are
  // pushed in. The plant stands crooked only while the plate is still under it.
  if (Is(s.itemPlate, kPlateNotFound) || Is(s.itemPlate, kPlateClean) ||
      Is(s.itemPlate, kPlateDirt)) {
    if (Is(s.itemPlate, kPlateNotFound)) {
      plant->transform.position = kPlantOnPlate.position;
      plant->transform.euler = kPlantOnPlate.angles;
    } else {
      plant->transform.position = kPlantOnFloor.position;
      plant->transform.euler = kPlantOnFloor.angles;
    }
    RetractPaws();
    plateRender->SetActive(false);
  } else if (Is(s.itemPlate, kPlatePut) || Is(s.itemPlate, kPlateUsed)) {
    plate_ladder->transform.euler =
        Is(s.itemPlate, kPlateUsed) ? kPlateCleanAngles : kPlateDirtyAngles;
    plateRender->SetActive(true);
    plant->transform.position = kPlantOnFloor.position;
    plant->transform.euler = kPlantOnFloor.angles;
  } else {
    // Washing at the sink: the plant already stands beside the spot.
    plant->transform.position = kPlantOnFloor.position;
    plant->transform.euler = kPlantOnFloor.angles;
  }
  LadderPosition(s.flagLadder);
  // Lamps are lit on loading only for a solved puzzle; a half-entered order is not restored.
  if (s.flagLadder) SetLamps(Lamp::Lit);
}

SaveData& LadderSwitch::save() const { return gameManager->saveData; }

// Places both parts at once. OpenLock animates to the same heights, so a reloaded game matches the
// end of that animation.
void LadderSwitch::LadderPosition(bool isDown) {
  ladder1->transform.position = isDown ? kLadder1Down : kLadder1Up;
  ladder2->transform.position = isDown ? kLadder2Down : kLadder2Up;
}

void LadderSwitch::LadderPointerClick(const std::string& btnName) {
  if (mainCtrl->cameraLocation != Place::Default) return;
  if (btnName == "ladderSwitch") {
    mainCtrl->MoveCameraPosition(Place::LadderSwitch);
  } else if (btnName == "ladder") {
    if (save().flagLadder) {
      mainCtrl->MoveCameraPosition(Place::Loft);
    } else {
      gameManager->DisplayMessage("届かない", "I can't reach it.");
    }
  }
}

// Clicks step through three stages: the first brings the camera to the plant, the next lifts it,
// and another puts it back. The plate can be taken only while pickUpPlant is set.
void LadderSwitch::OnClickPlant() {
  if (mainCtrl->cameraLocation != Place::Plant) {
    mainCtrl->MoveCameraPosition(Place::Plant);
    return;
  }
  if (pickUpPlant) {
    ReturnPlant();
    return;
  }
  PlaySound(ceramic_00);
  pickUpPlant = true;
  plantTween.Kill();
  plantTween = MoveYTo(engine().tweens, *plant, kPlantLiftedY, 0.4);
  gameManager->ShowGetPhotoAction(0);
}

// The landing pose depends on the plate's state now, not at the time of lifting. If the plate was
// taken meanwhile, the plant comes down upright on the floor instead of crooked on the rim, so
// position and angles are both animated. Also reached through mainCtrl's returnPlant callback.
void LadderSwitch::ReturnPlant() {
  pickUpPlant = false;
  const Pose& pose = Is(save().itemPlate, kPlateNotFound) ? kPlantOnPlate : kPlantOnFloor;
  TweenManager& tweens = engine().tweens;
  plantTween.Kill();
  plantTween = tweens.Sequence()
                   .Link(plant)
                   .Append(MoveTo(tweens, *plant, pose.position, 0.4))
                   .Join(RotateTo(tweens, *plant, pose.angles, 0.4).OnComplete([] {
                     PlaySound(ceramic_01);
                   }));
}

void LadderSwitch::OnClickPlate_plant() {
  if (mainCtrl->cameraLocation != Place::Plant) {
    mainCtrl->MoveCameraPosition(Place::Plant);
    return;
  }
  if (pickUpPlant) gameManager->GetItemActions("plate");
}

// What a click does follows the plate's state: a used plate leads to the close-up, a put one is
// taken back, and a plate in hand is set in if it is selected. Otherwise the player is told about
// the hollow.
void LadderSwitch::OnClickPawPlate() {
  const ItemState plate = save().itemPlate;
  if (Is(plate, kPlateUsed)) {
    if (mainCtrl->cameraLocation == Place::LadderSwitch)
      mainCtrl->MoveCameraPosition(Place::LadderSwitchZoom);
  } else if (Is(plate, kPlatePut)) {
    gameManager->GetItemActions("plate");
    // The item rules only hand the plate back at the switch; elsewhere it stays.
    if (!Is(save().itemPlate, kPlateDirt)) return;
    // The animations stop before the paws and lamps are reset, because plateTween ends by pushing
    // the paws out. Clearing pawsOrder makes the next attempt start again from the first lamp.
    plateTween.Kill();
    lampTween.Kill();
    RetractPaws();
    pawsOrder.clear();
    SetLamps(Lamp::Off);
    plateRender->SetActive(false);
  } else if (Is(plate, kPlateClean) || Is(plate, kPlateDirt)) {
    if (gameManager->selectItem != Item::Plate) {
      gameManager->DisplayMessage("くぼみがある", "There is a hollow.");
      return;
    }
    PutPlate();
  } else if (Is(plate, kPlateNotFound)) {
    gameManager->DisplayMessage("くぼみがある", "There is a hollow.");
  }
}

void LadderSwitch::PutPlate() {
  // Read before UsedItemAction, so the face shown is that of the plate as it was in hand.
  const bool clean = Is(save().itemPlate, kPlateClean);
  plate_ladder->transform.euler = clean ? kPlateCleanAngles : kPlateDirtyAngles;
  PlaySound(wood_kata);
  plateRender->SetActive(true);
  gameManager->UsedItemAction("plate");

  TweenManager& tweens = engine().tweens;
  plateTween.Kill();
  // The plate starts 0.05 away from its seat and slides in; the paws come out only once it has
  // arrived.
  plate_ladder->transform.position.x = -0.112f;
  plateTween = tweens.Sequence()
                   .Link(plate_ladder)
                   .Append(MoveXTo(tweens, *plate_ladder, -0.062f, 0.4))
                   .OnComplete([this] {
                     TweenManager& t = engine().tweens;
                     for (size_t i = 0; i < pawBtn.size() && i < pawTween.size(); ++i) {
                       pawTween[i].Kill();
                       Vec3 out = pawBtn[i]->transform.scale;
                       out.x = kPawOut;
                       pawTween[i] = ScaleTo(t, *pawBtn[i], out, 0.1);
                     }
                   })
                   .HoldInput(engine().dispatcher, kHold);
}

// Turns a button's digit into its place in pawDigits, which is also its index in pawBtn and
// pawTween. With pawDigits {3, 1, 2}, digit 3 gives 0. Returns -1 for an unlisted digit or one
// whose index lies beyond either container.
int LadderSwitch::PawIndex(int digit) const {
  const auto it = std::find(pawDigits.begin(), pawDigits.end(), digit);
  if (it == pawDigits.end()) return -1;
  const int index = static_cast<int>(it - pawDigits.begin());
  return index < static_cast<int>(std::min(pawBtn.size(), pawTween.size())) ? index : -1;
}

// A dirty plate (kPlatePut) makes the paws respond too, though PointerUpDialPawBtn accepts the
// order only with kPlateUsed. After flagLadder is set, presses no longer count.
bool LadderSwitch::PawsAnswer() const {
  const SaveData& s = save();
  return (Is(s.itemPlate, kPlateUsed) || Is(s.itemPlate, kPlatePut)) && !s.flagLadder &&
         mainCtrl->cameraLocation == Place::LadderSwitch;
}

void LadderSwitch::PointerDownPawBtn(int btnNum) {
  const int i = PawIndex(btnNum);
  if (i < 0 || !PawsAnswer()) return;
  GameObject& btn = *pawBtn[static_cast<size_t>(i)];
  // The scale is copied so that the tween changes x and keeps y and z.
  Vec3 in = btn.transform.scale;
  in.x = kPawRetracted;
  pawTween[static_cast<size_t>(i)].Kill();
  pawTween[static_cast<size_t>(i)] = ScaleTo(engine().tweens, btn, in, 0.1);
}

// A press counts on release, not on touch.
void LadderSwitch::PointerUpDialPawBtn(int btnNum) {
  const int i = PawIndex(btnNum);
  if (i < 0) return;
  if (!PawsAnswer()) {
    // Without a plate in the hollow the paws stay pushed in.
    if (mainCtrl->cameraLocation == Place::LadderSwitch && !save().flagLadder) {
      gameManager->DisplayMessage("ボタンが引っ込んでいて押せない",
                                  "The paw buttons are pushed in.");
    }
    return;
  }
  PlaySound(switch_00);
  GameObject& btn = *pawBtn[static_cast<size_t>(i)];
  Vec3 out = btn.transform.scale;
  out.x = kPawOut;
  pawTween[static_cast<size_t>(i)].Kill();
  pawTween[static_cast<size_t>(i)] = ScaleTo(engine().tweens, btn, out, 0.1);

  // Lengths are compared in characters, so each button number must be a single digit. The first
  // press makes the length 1 and lights lamp 0. The order is judged only at full length, so an
  // early mistake isn't shown until the last press.
  pawsOrder += std::to_string(btnNum);
  if (pawsOrder.size() < kOpeningOrder.size()) {
    SetLamp(pawsOrder.size() - 1, Lamp::Lit);
    return;
  }
  if (pawsOrder == kOpeningOrder && Is(save().itemPlate, kPlateUsed)) {
    OpenLock();
  } else {
    FailFlash();
  }
}

// Flag and chapter are saved before the animation, so if the game is closed midway, Start finds
// the ladder down.
void LadderSwitch::OpenLock() {
  gameManager->ChangeGameChapter(chapter::kLadderDown);
  save().flagLadder = true;
  gameManager->Save();
  // The press handler lights lamps only for an unfinished order, so the last lamp is lit here.
  SetLamp(5, Lamp::Lit);
  // Input stays paused for the whole sequence and is given back in OnComplete.
  gameManager->PauseEventSystems();

  TweenManager& tweens = engine().tweens;
  openTween.Kill();
  openTween = tweens.Sequence().Link(ladder1).Link(ladder2).Link(mainCamera);
  openTween.InsertCallback(0.2, [this] { SetLamps(Lamp::Off); });
  openTween.InsertCallback(0.4, [this] { SetLamps(Lamp::Lit); });
  openTween.InsertCallback(0.6, [this] { gameManager->ShowAccentEffects("key"); });
  // Back on the overview facing the ladder, looking a little down at it as it comes down.
  openTween.Insert(1.4, RotateTo(tweens, *mainCamera, kFacingLadder, 0.6));
  openTween.Insert(1.4, MoveTo(tweens, *mainCamera, {0, 1.6f, 0.9f}, 0.6));
  openTween.Insert(1.4, FieldOfViewTo(tweens, *cam, 53, 0.6));
  openTween.Insert(2.0, MoveYTo(tweens, *ladder1, kLadder1Down.y, 0.6));
  // Both parts start at 2.0, but this one travels 1.985 against 1.265 and takes 1.0 instead of
  // 0.6, so it slides on after the first has stopped. The sequence therefore ends at 3.0.
  openTween.Insert(2.0, MoveYTo(tweens, *ladder2, kLadder2Down.y, 1.0));
  openTween.OnComplete([this] {
    mainCtrl->ResetCameraPosition();
    gameManager->ReturnEventSystems();
  });
}

// The order is cleared at once, so the next press starts a new attempt. The lamps show the fail
// face for 0.2 and then go off.
void LadderSwitch::FailFlash() {
  pawsOrder.clear();
  lampTween.Kill();
  SetLamps(Lamp::Fail);
  lampTween = engine().tweens.DelayedCall(0.2, [this] { SetLamps(Lamp::Off); });
  lampTween.Link(&object()).HoldInput(engine().dispatcher, kHold);
}

// An index past the last lamp is ignored, so callers may pass a position without checking the lamp
// count.
void LadderSwitch::SetLamp(size_t index, Lamp lamp) {
  if (index >= ladderLamp.size()) return;
  ladderLamp[index]->transform.euler = LampAngles(static_cast<int>(lamp));
}

void LadderSwitch::SetLamps(Lamp lamp) {
  for (size_t i = 0; i < ladderLamp.size(); ++i) SetLamp(i, lamp);
}

// Sets the scale directly. Each paw's tween is killed first, or one still running would move the
// paw back out.
void LadderSwitch::RetractPaws() {
  for (size_t i = 0; i < pawBtn.size(); ++i) {
    if (i < pawTween.size()) pawTween[i].Kill();
    pawBtn[i]->transform.scale.x = kPawRetracted;
  }
}

}  // namespace paw
