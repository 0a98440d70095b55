#include "room2/room2_dials.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room2/room2_words.h"
#include "room2/solutions.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

constexpr Vec3 kHaspOpen{310, 0, 0};
constexpr float kDegreesPerDigit = 36;

}  // namespace

void room2_dials::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl_room2", mainCtrl_room2);
  d.Ref("touchManager", touchManager);
  d.Ref("metalParts", metalParts);
  d.Ref("dialKey", dialKey);
  d.Refs("keyDialObject", keyDialObject);
  d.Setting("tweenTime", tweenTime);
  d.Handler("PointerDownDial", [this] { PointerDownDial(); });
  d.Handler("PointerUpDial", std::function<void(int)>([this](int n) { PointerUpDial(n); }));
}

void room2_dials::Start() {
  const SaveData& s = gameManager->saveData;
  for (size_t k = 0; k < keyDialObject.size() && k < s.keyDial.size(); ++k) {
    keyDialObject[k]->transform.euler = {kDegreesPerDigit * s.keyDial[k], 0, 0};
  }
  if (s.flag_room2_Box[1] != room2_words::kLock) {
    metalParts->transform.euler = kHaspOpen;
    dialKey->SetActive(false);
  }
}

void room2_dials::PointerDownDial() {
  if (mainCtrl_room2->cameraLocation == "box1_key") touchManager->PointerDownInputStart();
}

void room2_dials::PointerUpDial(int num) {
  if (mainCtrl_room2->cameraLocation != "box1_key") return;
  if (num < 0 || num >= static_cast<int>(keyDialObject.size()) || num >= 3) return;
  touchManager->PointerUpInputEnd();
  if (touchManager->Direction == "touch") {
    gameManager->ShowFlickEffects("upDown");
    return;
  }
  PlaySound(dial_00);
  OnkeyDial(num, touchManager->Direction);
}

void room2_dials::OnkeyDial(int num, const std::string& direction) {
  SaveData& s = gameManager->saveData;
  int& digit = s.keyDial[num];
  digit = direction == "up" ? (digit + 9) % 10 : (digit + 1) % 10;
  ChangeDialRotate(num);
  if (s.flag_room2_Box[1] == room2_words::kLock && !s.itemPuzzle.empty()) {
    CheckDialPass();
    return;
  }
  // The right digits before the puzzle box is found: the lock says why it stays shut.
  if (s.flag_room2_Box[1] == room2_words::kLock && s.keyDial == room2_solutions::kKeyDial) {
    PlaySound(lock_00);
    gameManager->DisplayMessage("カチッ…でも開かない。\n何かが足りないようだ",
                                "Click... but it won't open.\nSomething seems missing.");
  }
  gameManager->Save();
}

void room2_dials::ChangeDialRotate(int num) {
  GameObject& wheel = *keyDialObject[num];
  wheelTween_[num].Kill();
  wheelTween_[num] = RotateTo(engine().tweens, wheel,
                              {kDegreesPerDigit * gameManager->saveData.keyDial[num], 0, 0},
                              tweenTime);
}

void room2_dials::CheckDialPass() {
  SaveData& s = gameManager->saveData;
  if (s.keyDial == room2_solutions::kKeyDial) {
    s.flag_room2_Box[1] = room2_words::kClose;
    gameManager->ShowAccentEffects("unlock");
    gameManager->PauseEventSystems();
    TweenManager& tweens = engine().tweens;
    unlockTween_.Kill();
    unlockTween_ = tweens.Sequence();
    unlockTween_
        .InsertCallback(0.8,
                        [this] {
                          mainCtrl_room2->MoveCameraPosition("box1");
                          dialKey->SetActive(false);
                        })
        .InsertCallback(1.6, [] { PlaySound(kacha); })
        .Insert(1.6, RotateTo(tweens, *metalParts, kHaspOpen, 0.4).SetEase(Ease::OutBounce))
        .InsertCallback(2.0, [this] { gameManager->ReturnEventSystems(); })
        .Link(&object());
  }
  gameManager->Save();
}

}  // namespace paw
