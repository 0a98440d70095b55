// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/room2_door_dials.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room2/room2.h"
#include "room2/room2_words.h"
#include "room2/solutions.h"
#include "shell/dial.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using namespace room2_words;

// Eight marks round each wheel, turning in the panel's plane.
constexpr Dial kDoorWheel{.stops = 8, .perStop = 45, .axis = Dial::Axis::Z};
// Both answers are checked at compile time, so editing one to a mark the wheel cannot show stops
// the build.
static_assert(kDoorWheel.CanShow(room2_solutions::kDoorNormal));
static_assert(kDoorWheel.CanShow(room2_solutions::kDoorTrue));
// Used by Start and by the second leg of the turn in RotateDoorParts, so a loaded panel stands
// where the animation ends.
constexpr Vec3 kPanelTurned{0, 180, 0};
constexpr Vec3 kSwitchPressed{0, 180, 0};
constexpr const char* kInputOwner = "room2_doorDials";

}  // namespace

void room2_doorDials::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl_room2", mainCtrl_room2);
  d.Ref("touchManager", touchManager);
  d.Ref("room2", room2);
  d.Ref("doorSwitch", doorSwitch);
  d.Ref("doorR", doorR);
  d.Ref("doorL", doorL);
  d.Ref("doorLight", doorLight);
  d.Ref("doorLight_camera", doorLight_camera);
  d.Ref("doorLight_camera_SR", doorLight_camera_SR);
  d.Ref("fx_light", fx_light);
  d.Ref("sekiban_full", sekiban_full);
  d.Ref("sekibanRender", sekibanRender);
  d.Ref("sekibanCol", sekibanCol);
  d.Ref("doorOutside", doorOutside);
  d.Refs("doorDialObject", doorDialObject, room2_solutions::kDoorNormal.size());
  d.Setting("tweenTime", tweenTime);
  d.Handler("PointerDownDial", [this] { PointerDownDial(); });
  d.Handler("PointerUpDial", std::function<void(int)>([this](int n) { PointerUpDial(n); }));
  d.Handler("PointerDownDoorSwitch", [this] { PointerDownDoorSwitch(); });
  d.Handler("PointerUpDoorSwitch", [this] { PointerUpDoorSwitch(); });
  d.Handler("PointerClickSekiban_door", [this] { PointerClickSekiban_door(); });
}

// Restores the panel from the save. Once flagShion is set, the panel is loaded already turned,
// with its wheels hidden and its slot open to taps, as RotateDoorParts leaves it.
void room2_doorDials::Start() {
  SaveData& s = gameManager->saveData;
  for (size_t k = 0; k < doorDialObject.size(); ++k) {
    kDoorWheel.Place(*doorDialObject[k], s.doorDial[k]);
  }
  // OpenDoor's path saves kClose and then leaves for the movie. Without this reset, a later load
  // would keep that value and PointerUpDoorSwitch would never check the wheels again.
  if (s.flag_lastDoor != kLock) s.flag_lastDoor = kLock;
  EnableSlot(s.flagShion);
  if (s.flagShion) {
    object().transform.euler = kPanelTurned;
    for (GameObject* wheel : doorDialObject) wheel->SetActive(false);
  }
  // The tablet's mesh shows on load only if the tablet was already spent in the slot; otherwise it
  // waits for PointerClickSekiban_door.
  if (sekibanRender->mesh) sekibanRender->mesh->enabled = s.itemSekiban_full == kUsed;
}

bool room2_doorDials::AtDoor() const { return mainCtrl_room2->cameraLocation == Place::Door; }

// Switches the slot's taps on or off; a slot object without a tap target is left alone.
void room2_doorDials::EnableSlot(bool enabled) {
  if (sekibanCol->tapTarget) sekibanCol->tapTarget->enabled = enabled;
}

void room2_doorDials::PointerDownDial() {
  if (AtDoor()) touchManager->PointerDownInputStart();
}

void room2_doorDials::PointerUpDial(int num) {
  // After the panel has turned, its wheels are out of play, so the combination can no longer
  // change.
  if (!AtDoor() || gameManager->saveData.flagShion) return;
  if (num < 0 || num >= static_cast<int>(doorDialObject.size())) return;
  touchManager->PointerUpInputEnd();
  const Swipe direction = touchManager->Direction;
  // Only up and down turn a wheel; a tap or a sideways swipe brings the hint instead.
  if (direction != Swipe::Up && direction != Swipe::Down) {
    gameManager->ShowFlickEffects("upDown");
    return;
  }
  PlaySound(dial_00);
  OndoorDial(num, direction);
}

// Turns one wheel, +1 for up and -1 for down, and saves at once. Nothing is compared here: the
// combination counts only when the switch is released.
void room2_doorDials::OndoorDial(int num, Swipe direction) {
  kDoorWheel.Turn(engine().tweens, gameManager->saveData.doorDial[num],
                  direction == Swipe::Up ? 1 : -1, *doorDialObject[num], wheelTween_[num],
                  tweenTime);
  gameManager->Save();
}

void room2_doorDials::PointerDownDoorSwitch() {
  // Once the panel has turned, the switch faces the wall.
  if (!AtDoor() || gameManager->saveData.flagShion) return;
  GameObject& button = *doorSwitch;
  button.transform.euler = kSwitchPressed;
  // Only x is squeezed, to 0.1 and back to 1 on release; y and z keep the scale they have now.
  const Vec3 scale = button.transform.scale;
  // Press and release share one tween, so a quick release ends the squeeze instead of competing
  // with it for the scale.
  switchTween_.Kill();
  switchTween_ = ScaleTo(engine().tweens, button, {0.1f, scale.y, scale.z}, 0.1);
}

void room2_doorDials::PointerUpDoorSwitch() {
  if (!AtDoor() || gameManager->saveData.flagShion) return;
  PlaySound(switch_00);
  GameObject& button = *doorSwitch;
  button.transform.euler = {0, 0, 0};
  const Vec3 scale = button.transform.scale;
  switchTween_.Kill();
  switchTween_ = ScaleTo(engine().tweens, button, {1, scale.y, scale.z}, 0.1);
  // The check runs on release and only while the door is locked, so a door that is already opening
  // cannot be started twice.
  if (gameManager->saveData.flag_lastDoor == kLock) CheckDialPass();
}

// Compares the saved marks with both answers: 3-5-0-1-0 sets flag_lastDoor and opens the door,
// 6-3-4-7-2 sets flagShion and turns the panel, and anything else returns with no change. Each
// success is saved before its animation begins, so the result does not depend on the animation
// finishing.
void room2_doorDials::CheckDialPass() {
  SaveData& s = gameManager->saveData;
  if (kDoorWheel.Reads(s.doorDial, room2_solutions::kDoorNormal)) {
    s.flag_lastDoor = kClose;
    gameManager->Save();
    OpenDoor();
  } else if (kDoorWheel.Reads(s.doorDial, room2_solutions::kDoorTrue)) {
    s.flagShion = true;
    gameManager->Save();
    RotateDoorParts();
  } else {
    return;
  }
  // PointerUpDoorSwitch has just put the switch back to zero. On a match it is turned to the
  // pressed pose again and stays so; after a wrong entry this line is not reached.
  doorSwitch->transform.euler = kSwitchPressed;
}

// Turns the panel in two legs of 90 degrees, from 1.0 to 2.5 and from 2.5 to 4.0 seconds. The
// wheels vanish between the legs, when the panel stands at a right angle to its old position.
// Input is paused at the start and returned at 4.0, when the second leg ends.
void room2_doorDials::RotateDoorParts() {
  gameManager->ShowAccentEffects("key");
  gameManager->PauseEventSystems();
  EnableSlot(true);
  TweenManager& tweens = engine().tweens;
  doorTween_.Kill();
  doorTween_ = tweens.Sequence();
  doorTween_.Insert(1.0, RotateTo(tweens, object(), {0, 90, 0}, 1.5).SetEase(Ease::Linear))
      .InsertCallback(2.5,
                      [this] {
                        for (GameObject* wheel : doorDialObject) wheel->SetActive(false);
                      })
      .Insert(2.5, RotateTo(tweens, object(), kPanelTurned, 1.5).SetEase(Ease::Linear))
      .InsertCallback(4.0, [this] { gameManager->ReturnEventSystems(); })
      .Link(&object());
}

// From elsewhere a tap only brings the camera to the door. At the door the tablet must be the
// selected item, be held and not yet spent, and the panel must have turned; if one of these fails,
// the tap does nothing.
void room2_doorDials::PointerClickSekiban_door() {
  if (!AtDoor()) {
    mainCtrl_room2->MoveCameraPosition(Place::Door);
    return;
  }
  SaveData& s = gameManager->saveData;
  if (gameManager->selectItem != Item::SekibanFull || s.itemSekiban_full != kGet || !s.flagShion) {
    return;
  }
  GameObject& tablet = *sekiban_full;
  // The tablet appears slightly short of its seat and then slides 0.17 along x, from -13.7 to
  // -13.87.
  tablet.transform.position = {-13.7f, 2.9f, 0};
  if (sekibanRender->mesh) sekibanRender->mesh->enabled = true;
  gameManager->UsedItemAction_room2("sekiban_full");
  // The tablet slides home before the water starts to go down; nothing else may start.
  tabletTween_.Kill();
  tabletTween_ = MoveXTo(engine().tweens, tablet, -13.87f, 0.6)
                     .OnComplete([this] {
                       PlaySound(wood_kata);
                       room2->MoveDownStoneBlock();
                     })
                     .HoldInput(engine().dispatcher, kInputOwner);
}

// Plays the way out as one timeline: the camera moves from 1.0 to 3.0 seconds, the panel slides
// aside at 3.0, the door leaves turn from 4.0 to 8.0, and the movie starts at 8.0. Input is paused
// here and this sequence does not return it, since it ends by leaving for the movie.
void room2_doorDials::OpenDoor() {
  gameManager->ShowAccentEffects("unlock");
  gameManager->PauseEventSystems();
  TweenManager& tweens = engine().tweens;
  GameObject& camera = *engine().MainCamera();
  // Read before the sequence is built, so the light's tween changes only z and keeps x and y.
  const Vec3 lightScale = doorLight->transform.scale;
  doorTween_.Kill();
  doorTween_ = tweens.Sequence();
  doorTween_
      .InsertCallback(0,
                      [this] {
                        doorOutside->SetActive(true);
                        // The overlay starts fully transparent before it is switched on, so it
                        // fades in from 4.0 instead of appearing at once.
                        if (doorLight_camera_SR->sprite) {
                          doorLight_camera_SR->sprite->color = {1, 1, 1, 0};
                        }
                        doorLight->SetActive(true);
                        doorLight_camera->SetActive(true);
                        // The back button goes away so that it is not on screen during the scene.
                        if (mainCtrl_room2->BtnBackObject) {
                          mainCtrl_room2->BtnBackObject->SetActive(false);
                        }
                      })
      .Insert(1.0, MoveTo(tweens, camera, {-9.2f, 2.9f, 0}, 2.0))
      .Insert(1.0, FieldOfViewTo(tweens, camera, 53, tweenTime))
      .Insert(3.0, MoveXTo(tweens, object(), -0.23f, 0.6).SetEase(Ease::OutBounce))
      .InsertCallback(4.0, [this] { fx_light->SetActive(true); })
      .Insert(4.0, RotateTo(tweens, *doorR, {0, 110, 0}, 4.0))
      .Insert(4.0, RotateTo(tweens, *doorL, {0, -110, 0}, 4.0))
      .Insert(4.0, ScaleTo(tweens, *doorLight, {lightScale.x, lightScale.y, 1}, 2.8))
      .Insert(4.0, SpriteColorTo(tweens, *doorLight_camera_SR, {1, 1, 1, 1}, 2.8))
      .InsertCallback(8.0, [this] { gameManager->GoToMovie3(); })
      .Link(&object());
}

}  // namespace paw
