// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/dial_switch.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room1/show_opened.h"
#include "room1/solutions.h"
#include "save/chapters.h"
#include "shell/dial.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Each digit is a tenth of a turn, counted backwards about the dial's axis.
constexpr Dial kDigitDial{.stops = 10, .perStop = -36, .axis = Dial::Axis::Z};
static_assert(kDigitDial.CanShow(room1_solutions::kDialSwitchDigits));
// The cabinet's left and right leaves once the lock lets them go, before they are opened.
const std::array<Vec3, 2> kDoorsAjar{Vec3{0, 12, 0}, Vec3{0, -12, 0}};

}  // namespace

void DialSwitch::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl", mainCtrl);
  d.Ref("touchManager", touchManager);
  d.Refs("dialSwitchObject", dialSwitchObject, room1_solutions::kDialSwitchDigits.size());
  d.Ref("itemTelescope", itemTelescope);
  d.Refs("sinkDoors", sinkDoors, Declarations::Need::Optional);
  d.Setting("tweenTime", tweenTime);
  d.Handler("PointerDownDial", [this] { PointerDownDial(); });
  d.Handler("PointerUpDial", [this](int n) { PointerUpDial(n); });
}

void DialSwitch::Start() {
  const SaveData& s = gameManager->saveData;
  for (size_t i = 0; i < dialSwitchObject.size(); ++i) {
    kDigitDial.Place(*dialSwitchObject[i], s.dialSwitch[i]);
  }
}

void DialSwitch::PointerDownDial() {
  if (mainCtrl->cameraLocation != Place::DialSwitch) return;
  if (touchManager) touchManager->PointerDownInputStart();
}

void DialSwitch::PointerUpDial(int num) {
  // The dials cover most of the switch: from the sink a touch on them steps closer.
  if (mainCtrl->cameraLocation == Place::Sink)
    return mainCtrl->MoveCameraPosition(Place::DialSwitch);
  if (mainCtrl->cameraLocation != Place::DialSwitch) return;
  if (num < 0 || num >= static_cast<int>(dialSwitchObject.size())) return;
  if (touchManager) touchManager->PointerUpInputEnd();
  const Swipe direction = touchManager ? touchManager->Direction : Swipe::Touch;
  if (direction == Swipe::Touch) {
    gameManager->ShowFlickEffects("upDown");
    return;
  }
  PlaySound(dial_00);
  OnDialSwitch(num, direction);
  const SaveData& s = gameManager->saveData;
  if (s.flagSinkDoor == DoorState::kLock && s.flagTVDisk == TVDisk::kPlay) return CheckDialPass();
  gameManager->Save();
}

void DialSwitch::OnDialSwitch(int num, Swipe direction) {
  kDigitDial.Turn(engine().tweens, gameManager->saveData.dialSwitch[num],
                  direction == Swipe::Up ? -1 : 1, *dialSwitchObject[num], dialTween[num],
                  tweenTime);
}

void DialSwitch::CheckDialPass() {
  SaveData& s = gameManager->saveData;
  // The chapter and the unlocked door are one step: saved together, once, below.
  if (kDigitDial.Reads(s.dialSwitch, room1_solutions::kDialSwitchDigits)) {
    s.gameChapter = chapter::kSinkUnlocked;
    s.flagSinkDoor = DoorState::kClose;
    if (itemTelescope) itemTelescope->SetActive(true);
    gameManager->ShowAccentEffects("unlock");
    // Back at the sink the cabinet's leaves spring ajar: the lock held them.
    TweenManager& tweens = engine().tweens;
    Tween give = tweens.Sequence().AppendCallback([] { PlaySound(kacha); });
    for (size_t i = 0; i < sinkDoors.size() && i < kDoorsAjar.size(); ++i) {
      if (sinkDoors[i]) give.Join(RotateTo(tweens, *sinkDoors[i], kDoorsAjar[i], 0.3));
    }
    openTween.Kill();
    openTween = ShowWhatOpened(*mainCtrl, Place::DialSwitch, Place::Sink, give);
  }
  gameManager->Save();
}

}  // namespace paw
