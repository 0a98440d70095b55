// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/true_door.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room2/pool_poses.h"
#include "room2/room2_words.h"
#include "room2/solutions.h"
#include "room2/stone_blocks.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using namespace room2_words;
namespace answer = room2_solutions;

// Times on the frame clock count as reached within a microsecond, as the tweens do.
constexpr double kEpsilon = 1e-6;

// The rhythm of the switch: a release while exactly the first count of lamps is lit, then
// the second, then holding on until the last count lights.
constexpr double LitFor(int lamps) { return answer::kLampInterval * lamps; }
// A count of n lamps is lit from n intervals up to, but not including, n + 1, so each release
// window is one lamp interval wide and matches the moments at which Update lights the lamps.
constexpr double kFirstFrom = LitFor(answer::kTrueDoorRhythm[0]);
constexpr double kFirstTo = LitFor(answer::kTrueDoorRhythm[0] + 1);
constexpr double kSecondFrom = LitFor(answer::kTrueDoorRhythm[1]);
constexpr double kSecondTo = LitFor(answer::kTrueDoorRhythm[1] + 1);
// The rhythm counts lamps from one while the lamp arrays start at zero, so the last count is
// reached when the lamp with index count - 1 lights.
constexpr int kOpeningLamp = answer::kTrueDoorRhythm[2] - 1;
static_assert(kOpeningLamp < answer::kTrueDoorLamps, "the door opens on a lamp it has");
// The values lightInOrder is compared with. kRhythmBoth must equal kRhythmFirst plus the "5" that
// PointerUpDoorSwitch appends; kRhythmDone can't be built by releases, so it serves as a final
// state.
constexpr const char* kRhythmFirst = "3";
constexpr const char* kRhythmBoth = "35";
constexpr const char* kRhythmDone = "069";

// Half-open range: a release on the boundary between two windows belongs to the later one. Both
// ends shift by the same epsilon as the lamp test in Update, so the window always agrees with the
// lamps seen lit.
bool Within(double t, double from, double to) { return t >= from - kEpsilon && t < to - kEpsilon; }

}  // namespace

void TrueDoor::Declare(Declarations& d) {
  d.Ref("trueDoorSwitch", trueDoorSwitch);
  d.Setting("doorTrueLamp", doorTrueLamp);
  d.Refs("doorTrueLampSR", doorTrueLampSR, 8);
  d.Ref("fx_charge", fx_charge);
  d.Ref("fx_kirakira_obj", fx_kirakira_obj);
  d.Ref("door_true", door_true);
  d.Ref("doorLight1", doorLight1);
  d.Ref("doorLight2", doorLight2);
  d.Ref("doorLight_camera", doorLight_camera);
  d.Ref("doorLight_camera_SR", doorLight_camera_SR);
  d.Ref("fx_light", fx_light);
}

void TrueDoor::Start() { ResetLampSprite(); }

// Setting the flag keeps Update from lighting the lamp and playing its sound again on every later
// frame of the hold.
void TrueDoor::ChangeLampSprite(int srNum) {
  PlaySound(accent_pop);
  if (doorTrueLampSR[srNum]->sprite) doorTrueLampSR[srNum]->sprite->sprite = doorTrueLamp[1];
  lightUpLamp[srNum] = true;
}

void TrueDoor::ResetLampSprite() {
  for (int i = 0; i < 8; ++i) {
    if (doorTrueLampSR[i]->sprite) doorTrueLampSR[i]->sprite->sprite = doorTrueLamp[0];
    lightUpLamp[i] = false;
  }
}

void TrueDoor::PointerDownDoorSwitch() {
  // A press while the timer runs would restart the count, and once the rhythm is done the switch
  // stays dead.
  if (At() != Place::TrueDoorZoom || lightInOrder == kRhythmDone || startTimer) return;
  // Lamps stay lit after a release, so the previous try is cleared here; Update skips any lamp
  // still flagged as lit.
  ResetLampSprite();
  GameObject& button = *trueDoorSwitch;
  button.transform.euler = {0, 180, 0};
  const Vec3 scale = button.transform.scale;
  // Press and release both tween the button's scale, so the earlier tween is killed before the
  // next one starts.
  switchTween_.Kill();
  switchTween_ = ScaleTo(engine().tweens, button, {0.1f, scale.y, scale.z}, 0.1);
  if (fx_charge->particles) fx_charge->particles->Play();
  pointerDownTime = 0;
  pressFrame_ = engine().clock.frameCount;
  startTimer = true;
}

void TrueDoor::Update() {
  if (!startTimer || engine().clock.frameCount == pressFrame_) return;
  pointerDownTime += engine().clock.deltaTime;
  // A long frame may pass several lamp times, so all lamps due are lit in order; the startTimer
  // test ends the loop once the door opens.
  for (int i = 0; i < 8 && startTimer; ++i) {
    if (lightUpLamp[i] || pointerDownTime < LitFor(i + 1) - kEpsilon) continue;
    ChangeLampSprite(i);
    // Without both releases before it, this lamp is like the others: the hold goes on and its
    // release clears the rhythm.
    if (i != kOpeningLamp || lightInOrder != kRhythmBoth) continue;
    // From here PointerUpDoorSwitch returns early, so the button's width, the charge effect and
    // the timer are reset below instead of in StopSwitchTimer.
    lightInOrder = kRhythmDone;
    OpenDoor();
    GameObject& button = *trueDoorSwitch;
    const Vec3 scale = button.transform.scale;
    switchTween_.Kill();
    switchTween_ = ScaleTo(engine().tweens, button, {1, scale.y, scale.z}, 0.1);
    fx_kirakira_obj->transform.position = {0, 0.1f, 1};
    if (fx_charge->particles) fx_charge->particles->Stop();
    if (fx_kirakira_obj->particles) fx_kirakira_obj->particles->Play();
    startTimer = false;
  }
}

void TrueDoor::PointerUpDoorSwitch() {
  if (At() != Place::TrueDoorZoom) {
    view().MoveCameraPosition(Place::TrueDoorZoom);
    return;
  }
  if (lightInOrder == kRhythmDone || !startTimer) return;
  const double t = pointerDownTime;
  if (Within(t, kFirstFrom, kFirstTo)) {
    // Assigned, not appended, so a release at the first count starts the rhythm afresh whatever
    // was entered before.
    lightInOrder = kRhythmFirst;
  } else if (Within(t, kSecondFrom, kSecondTo)) {
    // After "3" this gives "35". Without the first count it gives "5", and a repeat gives "355";
    // neither opens the door.
    lightInOrder += "5";
  } else {
    lightInOrder.clear();
  }
  StopSwitchTimer();
}

// Ends a hold but leaves lightInOrder alone, since the rhythm spans several presses.
void TrueDoor::StopSwitchTimer() {
  GameObject& button = *trueDoorSwitch;
  const Vec3 scale = button.transform.scale;
  switchTween_.Kill();
  switchTween_ = ScaleTo(engine().tweens, button, {1, scale.y, scale.z}, 0.1);
  if (fx_charge->particles) fx_charge->particles->Stop();
  button.transform.euler = {0, 0, 0};
  pointerDownTime = 0;
  startTimer = false;
}

// The ending is recorded and the preferences flushed before the animation starts, so neither waits
// for the sequence to finish.
void TrueDoor::OpenDoor() {
  SaveData& s = save();
  game().ShowAccentEffects("key");
  s.endingName = kTrueEnd;
  SaveRecord();
  engine().preferences.SetString(kClearKey, kClearValue);
  engine().preferences.Flush();
  game().PauseEventSystems();

  // Starts transparent so that the fade at 7.6 s has something to fade in from.
  if (doorLight_camera_SR->sprite) doorLight_camera_SR->sprite->color = {1, 1, 1, 0};
  doorLight1->SetActive(true);
  doorLight2->SetActive(true);
  doorLight_camera->SetActive(true);
  if (view().BtnBackObject) view().BtnBackObject->SetActive(false);
  blocks_.Powa().transform.position = {-8.3f, -6.4f, 0};

  TweenManager& tweens = engine().tweens;
  GameObject& camera = *engine().MainCamera();
  const Vec3 light1 = doorLight1->transform.scale;
  const Vec3 light2 = doorLight2->transform.scale;
  doorTween_.Kill();
  // Times are seconds from the start. The camera moves from 1.0 to 2.8; the door slides from 7.6
  // to 12.6 while the first light widens until 10.1 and the second takes over until 12.6, when the
  // movie starts.
  doorTween_ = tweens.Sequence();
  doorTween_.InsertCallback(1.0, [this] { blocks_.PlayPowa(); })
      .Insert(1.0, MoveTo(tweens, camera, {-5.5f, -6.4f, 0}, 1.8))
      .Insert(1.0, RotateTo(tweens, camera, room2_poses::kFacingDoor, 1.8))
      .InsertCallback(7.6, [this] { fx_light->SetActive(true); })
      .Insert(7.6, MoveYTo(tweens, *door_true, -4.66f, 5.0))
      .Insert(7.6, ScaleTo(tweens, *doorLight1, {1, light1.y, light1.z}, 2.5))
      .Insert(10.1, ScaleTo(tweens, *doorLight2, {1, light2.y, light2.z}, 2.5))
      .Insert(7.6, SpriteColorTo(tweens, *doorLight_camera_SR, {1, 1, 1, 1}, 2.8))
      .InsertCallback(12.6, [this] { game().GoToMovie3(); })
      .Link(&host());
}

// The first click on the door only moves the camera closer; from any other place the click just
// shows the message.
void TrueDoor::OnClickTrueDoor() {
  if (At() == Place::TrueDoor) {
    view().MoveCameraPosition(Place::TrueDoorZoom);
    return;
  }
  game().DisplayMessage("水の底に扉が見える", "There's a door at the bottom of the pool.");
}

}  // namespace paw
