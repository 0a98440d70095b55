// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/room2_dials.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room2/room2_words.h"
#include "room2/solutions.h"
#include "shell/dial.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Open pose of the hasp, used both by Start and as the end of the unlock tween, so a reloaded room
// shows it where the animation leaves it.
constexpr Vec3 kHaspOpen{310, 0, 0};
// Ten digits round each wheel, turning about the hasp's axis.
constexpr Dial kKeyWheel{.stops = 10, .perStop = 36, .axis = Dial::Axis::X};
static_assert(kKeyWheel.CanShow(room2_solutions::kKeyDial));

}  // namespace

void room2_dials::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl_room2", mainCtrl_room2);
  d.Ref("touchManager", touchManager);
  d.Ref("metalParts", metalParts);
  d.Ref("dialKey", dialKey);
  d.Refs("keyDialObject", keyDialObject, room2_solutions::kKeyDial.size());
  d.Setting("tweenTime", tweenTime);
  d.Handler("PointerDownDial", [this] { PointerDownDial(); });
  d.Handler("PointerUpDial", std::function<void(int)>([this](int n) { PointerUpDial(n); }));
}

// Rebuilds the view from the save: each wheel at its saved digit and, for a box that is shut or
// open rather than locked, the hasp turned and the dial hidden. That is the state the sequence in
// CheckDialPass ends in, so a change there needs the same change here.
void room2_dials::Start() {
  const SaveData& s = gameManager->saveData;
  for (size_t k = 0; k < keyDialObject.size(); ++k) {
    kKeyWheel.Place(*keyDialObject[k], s.keyDial[k]);
  }
  if (s.flag_room2_Box[1] != room2_words::kLock) {
    metalParts->transform.euler = kHaspOpen;
    dialKey->SetActive(false);
  }
}

void room2_dials::PointerDownDial() {
  // A gesture starts only in the dial's close-up; PointerUpDial has the same condition, so begin
  // and end stay paired.
  if (mainCtrl_room2->cameraLocation == Place::Box1Key) touchManager->PointerDownInputStart();
}

void room2_dials::PointerUpDial(int num) {
  if (mainCtrl_room2->cameraLocation != Place::Box1Key) return;
  // The number comes from the scene's binding and indexes the saved digits, the wheels and their
  // tweens; with three wheels only 0 to 2 pass.
  if (num < 0 || num >= static_cast<int>(keyDialObject.size())) return;
  touchManager->PointerUpInputEnd();
  // A tap without a swipe changes no digit and only shows the hint.
  if (touchManager->Direction == Swipe::Touch) {
    gameManager->ShowFlickEffects("upDown");
    return;
  }
  PlaySound(dial_00);
  OnkeyDial(num, touchManager->Direction);
}

void room2_dials::OnkeyDial(int num, Swipe direction) {
  SaveData& s = gameManager->saveData;
  // Swiping up steps the digit by -1, the other directions by +1. The check below follows at once,
  // without waiting for the wheel's tween.
  kKeyWheel.Turn(engine().tweens, s.keyDial[num], direction == Swipe::Up ? -1 : 1,
                 *keyDialObject[num], wheelTween_[num], tweenTime);
  // CheckDialPass saves on its own, so returning here avoids a second save.
  if (s.flag_room2_Box[1] == room2_words::kLock && s.itemPuzzle != ItemState::kNone) {
    CheckDialPass();
    return;
  }
  // The right digits before the puzzle box is found: the lock says why it stays shut.
  if (s.flag_room2_Box[1] == room2_words::kLock &&
      kKeyWheel.Reads(s.keyDial, room2_solutions::kKeyDial)) {
    PlaySound(lock_00);
    gameManager->DisplayMessage("カチッ…でも開かない。\n何かが足りないようだ",
                                "Click... but it won't open.\nSomething seems missing.");
  }
  gameManager->Save();
}

void room2_dials::CheckDialPass() {
  SaveData& s = gameManager->saveData;
  if (kKeyWheel.Reads(s.keyDial, room2_solutions::kKeyDial)) {
    // The new state is saved at the end of this method, before the sequence has played, so leaving
    // the room midway still loads an unlocked box.
    s.flag_room2_Box[1] = room2_words::kClose;
    gameManager->ShowAccentEffects("unlock");
    gameManager->PauseEventSystems();
    TweenManager& tweens = engine().tweens;
    unlockTween_.Kill();
    unlockTween_ = tweens.Sequence();
    // Times are seconds from the start: the hasp begins to swing at 1.6 and takes 0.4, so input
    // paused above comes back at 2.0, just as it stops.
    unlockTween_
        .InsertCallback(0.8,
                        [this] {
                          mainCtrl_room2->MoveCameraPosition(Place::Box1);
                          dialKey->SetActive(false);
                        })
        .InsertCallback(1.6, [] { PlaySound(kacha); })
        .Insert(1.6, RotateTo(tweens, *metalParts, kHaspOpen, 0.4).SetEase(Ease::OutBounce))
        .InsertCallback(2.0, [this] { gameManager->ReturnEventSystems(); })
        .Link(&object());
  }
  // A wrong combination is saved too, so the wheels stay where the player left them.
  gameManager->Save();
}

}  // namespace paw
