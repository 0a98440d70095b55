// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/hatch.h"

#include <array>

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room1/solutions.h"
#include "save/chapters.h"
#include "shell/dial.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Where the pet furniture stands once it has been slid off the door button.
struct FurniturePose {
  Vec3 position;
  Vec3 angles;
};
const FurniturePose kBedMoved{{2.4f, 0.098f, -1.4f}, {0, 20, 0}};
const FurniturePose kStandMoved{{2.8f, 0.081f, 0.6f}, {0, 330, 0}};
const FurniturePose kMatMoved{{1.85f, 0.001f, -0.1f}, {0, 10, 0}};

const Vec3 kCoverOpenAngles{0, 0, 270};
const Vec3 kCoverSwingAngles{0, 0, 265};
const Vec3 kDogCoverOpenAngles{0, 200, 0};
// The winding key slides in along z from 0.196 to kNejimakiIn, a travel of 0.06; the heart slides
// along x from -0.1 to kHeartIn, a travel of 0.09.
const Vec3 kNejimakiStart{0.665f, 0.073f, 0.196f};
constexpr float kNejimakiIn = 0.136f;
const Vec3 kHeartStart{-0.1f, 0.009f, 0.1f};
constexpr float kHeartIn = -0.01f;

// Each name dial carries eight letters, an eighth of a turn apart about its upright axis.
constexpr Dial kNameDial{.stops = 8, .perStop = 45, .axis = Dial::Axis::Y};
// Eight stops of 45 degrees make the full turn. The build fails if the solution does not pass the
// dial's own CanShow test.
static_assert(kNameDial.CanShow(room1_solutions::kDogDials));
constexpr float kDefaultFov = 53;
// The knob and the heart are fitted with input held by this owner.
const char* const kHold = "hatch";

void PutAt(GameObject& o, const FurniturePose& pose) {
  o.transform.position = pose.position;
  o.transform.euler = pose.angles;
}

// The button can be pressed once its cover is open.
bool DoorBtnReady(DoorBtn flag) { return flag == kDoorBtnOpen || flag == kDoorBtnHatchOpen; }

// Takes v by value, so the caller's scale is untouched and x and z carry over. It serves to press
// and release the button, flatten the hatch door and open the dog's eye.
Vec3 WithY(Vec3 v, float y) {
  v.y = y;
  return v;
}

}  // namespace

void hatch::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl", mainCtrl);
  d.Ref("touchManager", touchManager);
  d.Ref("mainCamera", mainCamera);
  d.Ref("cam", cam);
  d.Ref("petBed", petBed);
  d.Ref("petStand", petStand);
  d.Ref("petMat", petMat);
  d.Ref("doorBtnKnob", doorBtnKnob);
  d.Ref("doorBtnCover", doorBtnCover);
  d.Ref("doorBtn", doorBtn);
  d.Ref("hatchObject", hatchObject);
  d.Ref("hatchDoor", hatchDoor);
  d.Ref("dogCover", dogCover);
  d.Refs("dogNameDial", dogNameDial, room1_solutions::kDogDials.size());
  d.Ref("dogHeart", dogHeart);
  d.Ref("dogHeartRenderer", dogHeartRenderer);
  // Bound as optional, which is why DrawHeart tests heartSocket for null before using it.
  d.Ref("heartSocket", heartSocket, Declarations::Need::Optional);
  d.Ref("hatchCoverR", hatchCoverR);
  d.Ref("hatchCoverL", hatchCoverL);
  d.Ref("nejimaki", nejimaki);
  d.Ref("dogEye", dogEye);
  d.Ref("petMatCol", petMatCol);
  d.Ref("fx_powa", fx_powa);
  d.Setting("tweenTime", tweenTime);
  d.Handler("OnClickDoorBtn", [this] { OnClickDoorBtn(); });
  d.Handler("FindDoorBtn", [this] { FindDoorBtn(); });
  d.Handler("PointerDownDoorBtn", [this] { PointerDownDoorBtn(); });
  d.Handler("PointerUpDoorBtn", [this] { PointerUpDoorBtn(); });
  d.Handler("OnClickHatch", [this] { OnClickHatch(); });
  d.Handler("OnClickNejimaki", [this] { OnClickNejimaki(); });
  d.Handler("OnClickDogCover", [this] { OnClickDogCover(); });
  d.Handler("PointerDownHeartBtn", [this] { PointerDownHeartBtn(); });
  d.Handler("PointerUpHeartBtn", [this] { PointerUpHeartBtn(); });
  d.Handler("PointerDownDogDial", [this] { PointerDownDogDial(); });
  d.Handler("PointerUpDogDial", [this](int n) { PointerUpDogDial(n); });
}

// Rebuilds the scene from the save record without playing a movie. The blocks stand in for movies
// already seen, so a change to what a movie shows or hides at its end needs its counterpart here.
void hatch::Start() {
  const SaveData& s = gameManager->saveData;
  // The cover lies hidden under the pet's things until they are moved aside.
  if (doorBtnCover->tapTarget) doorBtnCover->tapTarget->enabled = s.flagDoorBtn != DoorBtn::kHidden;
  if (s.flagDoorBtn != DoorBtn::kHidden) {
    PutAt(*petBed, kBedMoved);
    PutAt(*petStand, kStandMoved);
    PutAt(*petMat, kMatMoved);
  }
  // The flag holds a single step, so the hatch-open state has to be listed too for the cover to
  // stay open.
  if (s.flagDoorBtn == kDoorBtnOpen || s.flagDoorBtn == kDoorBtnHatchOpen)
    doorBtnCover->transform.euler = kCoverOpenAngles;
  if (s.flagDoorBtn == kDoorBtnHatchOpen) {
    hatchObject->SetActive(true);
    hatchDoor->SetActive(false);
  }
  for (size_t i = 0; i < dogNameDial.size(); ++i) kNameDial.Place(*dogNameDial[i], s.dogDials[i]);
  if (s.flagHatch == kHatchUnlock) {
    dogEye->transform.scale = {1, 1, 1};
    hatchCoverR->SetActive(false);
    hatchCoverL->SetActive(false);
  }
  if (s.itemNejimaki == ItemState::kUsed) {
    nejimaki->SetActive(true);
    RotateNejimaki();
  } else {
    nejimaki->SetActive(false);
  }
  DrawHeart(s.itemHeart == ItemState::kUsed);
  // The same two conditions as in the guard of FindDoorBtn: the mat takes taps while the button is
  // hidden and flagTelescope is set.
  EnablePetMat(s.flagDoorBtn == DoorBtn::kHidden && s.flagTelescope);
  // A cover left open stays open, so the dials behind it read as they were left.
  if (s.flagDogCover == kDogCoverOpen) dogCover->transform.euler = kDogCoverOpenAngles;
}

Place hatch::Location() const { return mainCtrl->cameraLocation; }

void hatch::EnablePetMat(bool enabled) {
  if (petMatCol->tapTarget) petMatCol->tapTarget->enabled = enabled;
}

// The heart is drawn by its body and face below it: until it is fitted, only the hollow shows
// and takes the press; once fitted, the heart itself does.
void hatch::DrawHeart(bool drawn) {
  dogHeartRenderer->SetActive(drawn);
  if (dogHeart->tapTarget) dogHeart->tapTarget->enabled = drawn;
  if (heartSocket && heartSocket->tapTarget) heartSocket->tapTarget->enabled = !drawn;
}

// ---- The door button -----------------------------------------------------------------------

void hatch::OnClickDoorBtn() {
  // Works down the steps in order. Once kHidden is handled, anything but kDoorBtnFind means the
  // cover is open already, so the knob is not asked for again.
  const SaveData& s = gameManager->saveData;
  if (s.flagDoorBtn == DoorBtn::kHidden) return FindDoorBtn();
  if (Location() != Place::DoorBtn) return mainCtrl->MoveCameraPosition(Place::DoorBtn);
  if (s.flagDoorBtn != kDoorBtnFind) {
    return gameManager->DisplayMessage("もう開いている", "It's already open.");
  }
  if (gameManager->selectItem != Item::Knob) {
    gameManager->DisplayMessage("取っ手があれば開けられそうだ", "There is no handle.");
    return;
  }
  OpenDoorBtnCover();
}

// Reached from its own handler as well as from OnClickDoorBtn, so it checks its conditions itself.
// Setting the flag makes a second call stop at the guard.
void hatch::FindDoorBtn() {
  SaveData& s = gameManager->saveData;
  if (Location() != Place::Default || !s.flagTelescope || s.flagDoorBtn != DoorBtn::kHidden) return;
  // Spending an item saves the record: the step's own state is set first and goes with it.
  s.flagDoorBtn = kDoorBtnFind;
  gameManager->UsedItemAction("telescope");
  EnablePetMat(false);
  if (doorBtnCover->tapTarget) doorBtnCover->tapTarget->enabled = true;
  MovePetPlace();
}

// Plays the furniture sliding away: the camera turns from 0 to 0.6 s, then the bed, the stand and
// the mat move one after another for 0.6 s each, ending at 2.4 s. Input is paused and the camera's
// range fixed until OnComplete gives both back.
void hatch::MovePetPlace() {
  TweenManager& tweens = engine().tweens;
  mainCtrl->rangeOfMotion = "fixed";
  gameManager->PauseEventSystems();
  movieTween.Kill();
  movieTween = tweens.Sequence();
  movieTween.Insert(0.0, RotateTo(tweens, *mainCamera, {25, 117, 0}, 0.6));
  const std::array<std::pair<GameObject*, const FurniturePose*>, 3> rows{
      {{petBed, &kBedMoved}, {petStand, &kStandMoved}, {petMat, &kMatMoved}}};
  double at = 0.6;
  for (const auto& [piece, pose] : rows) {
    movieTween.InsertCallback(at, [] { PlaySound(drag_00); });
    movieTween.Insert(at, MoveTo(tweens, *piece, pose->position, 0.6));
    movieTween.Insert(at, RotateTo(tweens, *piece, pose->angles, 0.6));
    movieTween.Link(piece);
    at += 0.6;
  }
  movieTween.OnComplete([this] {
    gameManager->ReturnEventSystems();
    // Hands the angle reached by the movie to the controller before the range is opened again, so
    // that its own value agrees with the camera.
    mainCtrl->newAngle = mainCamera->LocalEulerAngles();
    mainCtrl->rangeOfMotion = "full";
    gameManager->ShowGetPhotoAction(8);
  });
  movieTween.Link(mainCamera);
}

// Lowers the knob from y 0.035 to -0.01 in 0.4 s, waits 0.2 s, then swings the cover for 0.6 s and
// hides the knob, 1.2 s in all.
void hatch::OpenDoorBtnCover() {
  SaveData& s = gameManager->saveData;
  // Spending the knob saves the record, the open cover with it.
  s.flagDoorBtn = kDoorBtnOpen;
  gameManager->UsedItemAction("knob");
  TweenManager& tweens = engine().tweens;
  knobTween.Kill();
  knobTween = tweens.Sequence();
  knobTween.OnStart([this] {
    doorBtnKnob->SetActive(true);
    doorBtnKnob->transform.position.y = 0.035f;
    PlaySound(kacha);
  });
  knobTween.Append(MoveYTo(tweens, *doorBtnKnob, -0.01f, 0.4))
      .AppendInterval(0.2)
      .AppendCallback([] { PlaySound(wood_kata); })
      .Append(RotateTo(tweens, *doorBtnCover, kCoverSwingAngles, 0.6))
      .AppendCallback([this] { doorBtnKnob->SetActive(false); })
      .Link(doorBtnKnob)
      .Link(doorBtnCover)
      .HoldInput(engine().dispatcher, kHold);
}

// The press half of the button: it just flattens y to 0.1. The action waits for PointerUpDoorBtn,
// which brings y back to 1.
void hatch::PointerDownDoorBtn() {
  if (Location() != Place::DoorBtn || !DoorBtnReady(gameManager->saveData.flagDoorBtn)) return;
  doorBtnTween.Kill();
  doorBtnTween = ScaleTo(engine().tweens, *doorBtn, WithY(doorBtn->transform.scale, 0.1f), 0.1);
}

void hatch::PointerUpDoorBtn() {
  if (Location() == Place::Default) return mainCtrl->MoveCameraPosition(Place::DoorBtn);
  // Under the pet's things nothing shows of the button yet.
  if (Location() == Place::DoorBtn && gameManager->saveData.flagDoorBtn == DoorBtn::kHidden) {
    return gameManager->DisplayMessage("何もない", "Nothing here.");
  }
  if (Location() != Place::DoorBtn || !DoorBtnReady(gameManager->saveData.flagDoorBtn)) return;
  PlaySound(switch_00);
  doorBtnTween.Kill();
  doorBtnTween = ScaleTo(engine().tweens, *doorBtn, WithY(doorBtn->transform.scale, 1), 0.1);
  // With kDoorBtnHatchOpen the button still clicks and moves, but the hatch door movie does not
  // run again.
  if (gameManager->saveData.flagDoorBtn == kDoorBtnOpen) OpenHatchDoor();
}

// The camera moves from 0.6 to 1.6 s, then the door's y scale shrinks to 0 by 2.6 s. The flags are
// saved before the movie, so progress does not hang on its end.
void hatch::OpenHatchDoor() {
  SaveData& s = gameManager->saveData;
  // The chapter and the open hatch door are one step, saved once.
  s.gameChapter = chapter::kHatchDoorOpen;
  s.flagDoorBtn = kDoorBtnHatchOpen;
  gameManager->Save();
  gameManager->ShowAccentEffects("key");
  gameManager->PauseEventSystems();
  TweenManager& tweens = engine().tweens;
  // Set directly because the movie moves the camera itself; MoveCameraPosition takes over at the
  // end, for Place::Hatch.
  mainCtrl->cameraLocation = Place::Default;
  hatchObject->SetActive(true);
  movieTween.Kill();
  movieTween = tweens.Sequence();
  movieTween.Insert(0.6, FieldOfViewTo(tweens, *cam, kDefaultFov, 1.0))
      .Insert(0.6, MoveTo(tweens, *mainCamera, {1, 1.6f, -0.3f}, 1.0))
      .Insert(0.6, RotateTo(tweens, *mainCamera, {15, 90, 0}, 1.0))
      .Insert(1.6, ScaleTo(tweens, *hatchDoor, WithY(hatchDoor->transform.scale, 0), 1.0)
                       .SetEase(Ease::Linear))
      .OnComplete([this] {
        hatchDoor->SetActive(false);
        mainCtrl->MoveCameraPosition(Place::Hatch);
        gameManager->ReturnEventSystems();
      })
      .Link(mainCamera)
      .Link(hatchDoor);
}

// ---- The hatch and the dog ------------------------------------------------------------------

void hatch::OnClickHatch() {
  if (Location() != Place::HatchZoom) return mainCtrl->MoveCameraPosition(Place::HatchZoom);
  if (gameManager->saveData.flagHatch == kHatchUnlock) return gameManager->GoToMovie2();
  PlaySound(lock_01);
  gameManager->DisplayMessage("固く閉ざされている", "It's locked.");
}

// From Place::Hatch a tap goes to the panel first; from elsewhere, such as HatchPanel, it goes to
// HatchNeji. There, with the key already used and no other key selected, a tap does nothing.
void hatch::OnClickNejimaki() {
  const Place at = Location();
  if (at != Place::HatchNeji) {
    return mainCtrl->MoveCameraPosition(at == Place::Hatch ? Place::HatchPanel : Place::HatchNeji);
  }
  if (gameManager->selectItem == Item::Nejimaki) return WindNejimaki();
  if (gameManager->saveData.itemNejimaki != ItemState::kUsed) {
    gameManager->DisplayMessage("ネジを巻く穴がある", "There's a hole for winding something.");
  }
}

// Timeline in seconds: the key slides in until 0.8, turns 1440 degrees until 3.8 and passes to
// RotateNejimaki; the camera moves from 4.6 to 5.6 and the cover opens by 6.6. Input comes back
// after that.
void hatch::WindNejimaki() {
  SaveData& s = gameManager->saveData;
  // Spending the winding key saves the record, the opening cover with it.
  s.flagDogCover = kDogCoverOpen;
  gameManager->UsedItemAction("nejimaki");
  // The idle turn writes the same angles as the winding below, so it must not be running.
  nejimakiTween.Kill();
  nejimaki->transform.position = kNejimakiStart;
  nejimaki->transform.euler = {0, 0, 0};
  nejimaki->SetActive(true);
  gameManager->PauseEventSystems();
  TweenManager& tweens = engine().tweens;
  movieTween.Kill();
  movieTween = tweens.Sequence();
  movieTween.Insert(0.0, MoveZTo(tweens, *nejimaki, kNejimakiIn, 0.8))
      .InsertCallback(0.8, [] { PlaySound(SE_Type::nejimaki); })
      .Insert(
          0.8,
          RotateTo(tweens, *nejimaki, {0, 0, 1440}, 3.0, RotateMode::Literal).SetEase(Ease::Linear))
      .InsertCallback(3.8,
                      [this] {
                        RotateNejimaki();
                        gameManager->ShowAccentEffects("unlock");
                      })
      .Insert(4.6, FieldOfViewTo(tweens, *cam, 25, 1.0))
      .Insert(4.6, MoveTo(tweens, *mainCamera, {3.5f, 1.35f, -0.3f}, 1.0))
      .Insert(4.6, RotateTo(tweens, *mainCamera, {20, 90, 0}, 1.0))
      .Insert(5.6, RotateTo(tweens, *dogCover, kDogCoverOpenAngles, 1.0))
      .OnComplete([this] {
        mainCtrl->MoveCameraPosition(Place::HatchPanel);
        gameManager->ReturnEventSystems();
      })
      .Link(mainCamera)
      .Link(nejimaki)
      .Link(dogCover);
}

// An endless slow turn, 360 degrees in 30 s or 12 degrees a second, against the winding direction.
// The reset to zero makes no visible jump after the winding, since 1440 degrees is four whole
// turns.
void hatch::RotateNejimaki() {
  nejimakiTween.Kill();
  nejimaki->transform.euler = {0, 0, 0};
  nejimakiTween = RotateTo(engine().tweens, *nejimaki, {0, 0, -360}, 30, RotateMode::Literal)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Restart);
}

// A locked cover rattles by 4 degrees, from 0 to 356 and back, and stays locked; WindNejimaki is
// what ends that state, by setting kDogCoverOpen. From then on a tap at the panel toggles between
// open and closed.
void hatch::OnClickDogCover() {
  if (Location() != Place::HatchPanel) return mainCtrl->MoveCameraPosition(Place::HatchPanel);
  SaveData& s = gameManager->saveData;
  TweenManager& tweens = engine().tweens;
  coverTween.Kill();
  if (s.flagDogCover == kDogCoverLock) {
    PlaySound(lock_00);
    coverTween = tweens.Sequence()
                     .Append(RotateTo(tweens, *dogCover, {0, 356, 0}, 0.1))
                     .Append(RotateTo(tweens, *dogCover, {0, 0, 0}, 0.2))
                     .Link(dogCover);
    return;
  }
  // Kept in a local because the flag is overwritten before the target angle is chosen.
  const bool opening = s.flagDogCover == kDogCoverClose;
  PlaySound(batan);
  s.flagDogCover = opening ? kDogCoverOpen : kDogCoverClose;
  gameManager->Save();
  coverTween = RotateTo(tweens, *dogCover, opening ? kDogCoverOpenAngles : Vec3{0, 0, 0}, 0.6);
}

void hatch::PointerDownHeartBtn() {
  if (Location() != Place::HatchPanel || gameManager->saveData.itemHeart != ItemState::kUsed)
    return;
  heartTween.Kill();
  Vec3 squashed = dogHeart->transform.scale;
  squashed.x = 0.1f;
  heartTween = ScaleTo(engine().tweens, *dogHeart, squashed, 0.1);
}

// The selected heart is tested before the saved state, so this tap fits it instead of showing the
// message about the hollow. Pressing the fitted heart is what has the dials read: turning them
// saves but tests nothing.
void hatch::PointerUpHeartBtn() {
  if (Location() != Place::HatchPanel) return mainCtrl->MoveCameraPosition(Place::HatchPanel);
  const SaveData& s = gameManager->saveData;
  if (gameManager->selectItem == Item::Heart) return FitHeart();
  if (s.itemHeart != ItemState::kUsed) {
    gameManager->DisplayMessage("ハート型にくぼんでいる", "Heart-shaped indentations.");
    return;
  }
  PlaySound(switch_00);
  heartTween.Kill();
  Vec3 restored = dogHeart->transform.scale;
  restored.x = 1;
  heartTween = ScaleTo(engine().tweens, *dogHeart, restored, 0.1);
  // Once the hatch is unlocked a press just clicks. The dials are also not read until the water
  // gun is used, even if they already show the solution.
  if (s.flagHatch == HatchLock::kLock && s.itemWatergun == ItemState::kUsed) CheckDogDialPass();
}

// Slides the heart in over 0.4 s. DrawHeart moves the touch from the hollow to the heart, and
// reading the dials takes a further press.
void hatch::FitHeart() {
  gameManager->UsedItemAction("heart");
  TweenManager& tweens = engine().tweens;
  heartTween.Kill();
  heartTween = tweens.Sequence();
  heartTween.OnStart([this] {
    dogHeart->transform.position = kHeartStart;
    DrawHeart(true);
  });
  heartTween.Append(MoveXTo(tweens, *dogHeart, kHeartIn, 0.4))
      .AppendCallback([] { PlaySound(switch_00); })
      .Link(dogHeart)
      .HoldInput(engine().dispatcher, kHold);
}

// ---- The name dials -------------------------------------------------------------------------

void hatch::PointerDownDogDial() {
  if (Location() != Place::HatchPanelZoom) return;
  if (touchManager) touchManager->PointerDownInputStart();
}

// Steps closer from the outer places and turns a dial in the zoomed view. num is checked against
// the bound dials because it indexes both them and the saved values.
void hatch::PointerUpDogDial(int num) {
  const Place at = Location();
  if (at == Place::HatchPanel) return mainCtrl->MoveCameraPosition(Place::HatchPanelZoom);
  if (at == Place::Default) return mainCtrl->MoveCameraPosition(Place::HatchPanel);
  if (at != Place::HatchPanelZoom || num < 0 || num >= static_cast<int>(dogNameDial.size())) return;
  PlaySound(dial_00);
  // The gesture is ended before Direction is read. Without a touch manager the swipe counts as a
  // plain touch and brings up the left and right hint.
  if (touchManager) touchManager->PointerUpInputEnd();
  const Swipe direction = touchManager ? touchManager->Direction : Swipe::Touch;
  if (direction == Swipe::Left || direction == Swipe::Right) return OnDogDialSwitch(num, direction);
  gameManager->ShowFlickEffects("LR");
}

// Left steps the letter by 1 and right by -1, one step being 45 degrees. The save does not wait
// for the turn to finish.
void hatch::OnDogDialSwitch(int num, Swipe direction) {
  kNameDial.Turn(engine().tweens, gameManager->saveData.dogDials[num],
                 direction == Swipe::Left ? 1 : -1, *dogNameDial[num], dialTween[num], tweenTime);
  gameManager->Save();
}

void hatch::CheckDogDialPass() {
  SaveData& s = gameManager->saveData;
  // The chapter and the unlocked hatch are one step: saved together, once, below.
  if (kNameDial.Reads(s.dogDials, room1_solutions::kDogDials)) {
    s.gameChapter = chapter::kNoHint;
    s.flagHatch = kHatchUnlock;
    OpenHatchMovie();
  }
  // Reached for a wrong reading as well. For a right one the movie has been started by now, but
  // the save does not wait for its end.
  gameManager->Save();
}

// Timeline in seconds: the eye opens from 1 to 2, the camera moves from 2 to 3, the effect fires
// at 3, and both covers shrink together from 7 to 8. OnComplete then moves to Place::Hatch, hides
// the covers and returns input.
void hatch::OpenHatchMovie() {
  gameManager->ShowAccentEffects("unlock");
  gameManager->PauseEventSystems();
  TweenManager& tweens = engine().tweens;
  movieTween.Kill();
  movieTween = tweens.Sequence();
  movieTween
      .Insert(
          1.0,
          ScaleTo(tweens, *dogEye, WithY(dogEye->transform.scale, 1), 1.0).SetEase(Ease::Linear))
      .Insert(2.0, FieldOfViewTo(tweens, *cam, kDefaultFov, 1.0))
      .Insert(2.0, MoveTo(tweens, *mainCamera, {2.2f, 1.6f, -0.3f}, 1.0))
      .Insert(2.0, RotateTo(tweens, *mainCamera, {25, 90, 0}, 1.0))
      .InsertCallback(3.0, [this] {
        fx_powa->SetActive(true);
        if (fx_powa->particles) fx_powa->particles->Emit(24);
        PlaySound(event_powa);
      });
  for (GameObject* cover : {hatchCoverR, hatchCoverL}) {
    Vec3 shut = cover->transform.scale;
    shut.z = 0;
    movieTween.Insert(7.0, ScaleTo(tweens, *cover, shut, 1.0)).Link(cover);
  }
  movieTween
      .OnComplete([this] {
        mainCtrl->MoveCameraPosition(Place::Hatch);
        hatchCoverR->SetActive(false);
        hatchCoverL->SetActive(false);
        gameManager->ReturnEventSystems();
      })
      .Link(mainCamera)
      .Link(dogEye);
}

}  // namespace paw
