// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/tv_switch.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "navigation/main_ctrl.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "save/chapters.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

namespace words = tv_words;

// The lever rests at 0.666 and travels from 0.602 at its lowest to 0.727 at its highest. Swipes
// move only its y, while x and z stay fixed.
constexpr float kLeverX = -1.9f;
constexpr float kLeverZ = 2.654f;
constexpr float kLeverRestY = 0.666f;
constexpr float kLeverDownY = 0.602f;
constexpr float kLeverUpY = 0.727f;
constexpr float kTVLowY = 1.61f;
constexpr float kTVMiddleY = 1.92f;
constexpr float kTVHighY = 2.16f;
constexpr float kTVZ = 2.7f;
// A pressed button is shown by a half turn about y, apart from the short change of scale that a
// touch plays.
const Vec3 kPressed{0, 180, 0};
const Vec3 kReleased{0, 0, 0};
// The doors mirror each other: the right one takes the value as it is and the left one its
// negative, so open means 0.185 and -0.185.
constexpr float kDoorClosedX = 0.07f;
constexpr float kDoorOpenX = 0.185f;
const Vec3 kTrayOut{-0.18f, -0.363f, -0.016f};
constexpr float kTrayInY = -0.223f;
const Vec3 kLampOn{0, 180, 0};
const Vec3 kCoverFloorAngles{80, 340, 0};
const Vec3 kCoverFloor{-1.85f, 0.01f, 2.15f};
const Vec3 kCoverFlippedAngles{-90, 345, 0};
const Vec3 kCoverFlipped{-1.92f, 0.01f, 2.35f};
const Vec3 kShelfCameraPos{0, 1.6f, 1.84f};
const Vec3 kOverviewPos{0, 1.6f, 0.9f};

// The lever and TV poses of each lever state; a screwed lever keeps the scene's poses.
struct LeverRow {
  // The word names the height of the TV, not of the lever. In the middle state the lever is at its
  // lowest, 0.602, and in the down state it is at rest, 0.666.
  TVLever word;
  float tvY;
  float leverY;
  bool ribbon;
};
constexpr LeverRow kLeverRows[] = {
    {words::kLeverUp, kTVHighY, kLeverUpY, true},
    {words::kLeverMiddle, kTVMiddleY, kLeverDownY, false},
    {words::kLeverDown, kTVLowY, kLeverRestY, false},
};

// Passed to HoldInput by the shelf door, screw, cover and lever sequences. The longer cutscenes
// use PauseEventSystems and ReturnEventSystems instead.
constexpr const char* kHold = "TVSwitch";

}  // namespace

void TVSwitch::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl", mainCtrl);
  d.Ref("touchManager", touchManager);
  d.Ref("cam", cam);
  d.Ref("mainCamera", mainCamera);
  d.Ref("screw1", screw1);
  d.Ref("screw2", screw2);
  d.Ref("leverCover", leverCover);
  d.Ref("lever", lever);
  d.Ref("tv", tv);
  d.Ref("ribbon", ribbon);
  d.Refs("tvDoorBtn", tvDoorBtn);
  d.Ref("tvDoorL", tvDoorL);
  d.Ref("tvDoorR", tvDoorR);
  d.Ref("tvDiskTray", tvDiskTray);
  d.Ref("tvDisk", tvDisk);
  d.Ref("tvLamp", tvLamp);
  d.Ref("tvDisplay", tvDisplay);
  d.Ref("tv_on", tv_on);
  // These two may be missing from the scene, so the code tests coverBone before use and loops over
  // shelfContents, which does nothing when it is empty.
  d.Ref("coverBone", coverBone, Declarations::Need::Optional);
  d.Refs("shelfContents", shelfContents, Declarations::Need::Optional);
  d.Handler("OnClickTV", [this] { OnClickTV(); });
  d.Handler("OnClickDisk", [this] { OnClickDisk(); });
  d.Handler("PointerDownTVShelfBtn",
            std::function<void(int)>([this](int n) { PointerDownTVShelfBtn(n); }));
  d.Handler("PointerUpTVShelfBtn",
            std::function<void(int)>([this](int n) { PointerUpTVShelfBtn(n); }));
  d.Handler("OnClickTVDoor", [this] { OnClickTVDoor(); });
  d.Handler("OnClickLeverCover", [this] { OnClickLeverCover(); });
  d.Handler("PointerDownLever", [this] { PointerDownLever(); });
  d.Handler("PointerUpLever", [this] { PointerUpLever(); });
  d.Handler("OnClickScrew", std::function<void(const std::string&)>(
                                [this](const std::string& s) { OnClickScrew(s); }));
}

// Returns a reference to the game manager's live record, so a write through it changes the game
// state at once. It needs gameManager to be set.
SaveData& TVSwitch::save() const { return gameManager->saveData; }
Place TVSwitch::at() const { return mainCtrl->cameraLocation; }

// A null object, or one without a tap target, is skipped silently, so callers can pass optional
// objects and padded lists without checking.
void TVSwitch::SetTarget(GameObject* target, bool enabled) {
  if (target && target->tapTarget) target->tapTarget->enabled = enabled;
}

void TVSwitch::SetTVHeight(float y) { tv->transform.position = {0, y, kTVZ}; }
void TVSwitch::SetLeverHeight(float y) { lever->transform.position = {kLeverX, y, kLeverZ}; }

// Rebuilds the scene from the record without tweens. Each pose set here has to match the one its
// animation ends in, or the room would look different after a reload.
void TVSwitch::Start() {
  // Brings the list to sixteen entries to match the panel. Missing buttons become null, and
  // ChangeTVShelfBtns passes over them.
  tvDoorBtn.resize(16, nullptr);
  const SaveData& s = save();
  tvDiskTray->SetActive(s.flagTVDisk == words::kDiskOpen);
  if (s.flagTVDisk == words::kDiskOpen) tvDiskTray->transform.position = kTrayOut;
  // Past the off state the lamp is on, and exactly one of the two screens shows: tvDisplay while
  // the disk plays, tv_on while the tray waits for it.
  if (s.flagTVDisk != TVDisk::kOff) {
    tvLamp->transform.euler = kLampOn;
    const bool play = s.flagTVDisk == words::kDiskPlay;
    tvDisplay->SetActive(play);
    tv_on->SetActive(!play);
  }
  // The driver's state doubles as the record of the screws: kDriverLeft means the left one is out,
  // kDriverRight the right one, and kDriverUsed both.
  if (s.itemDriver == words::kDriverUsed) {
    screw1->SetActive(false);
    screw2->SetActive(false);
  } else if (s.itemDriver == words::kDriverLeft) {
    screw1->SetActive(false);
  } else if (s.itemDriver == words::kDriverRight) {
    screw2->SetActive(false);
  }
  SetTarget(mainCtrl->leverCoverCol, s.flagTVLever != TVLever::kScrewed);
  // Once unscrewed, the cover lies on the floor, and flagLeverCover tells whether it has been
  // turned over there.
  if (s.flagTVLever != TVLever::kScrewed) {
    leverCover->transform.euler = s.flagLeverCover ? kCoverFlippedAngles : kCoverFloorAngles;
    leverCover->transform.position = s.flagLeverCover ? kCoverFlipped : kCoverFloor;
  }
  // At most one row matches. A screwed lever matches none, and the ribbon is only switched on
  // here, never off.
  for (const LeverRow& row : kLeverRows) {
    if (s.flagTVLever != row.word) continue;
    SetTVHeight(row.tvY);
    SetLeverHeight(row.leverY);
    if (row.ribbon) ribbon->SetActive(true);
  }
  ChangeTVShelfBtns();
  // What stands on the shelf can be tapped only while the doors are open. OnClickTVDoor keeps the
  // same rule when they slide.
  for (GameObject* c : shelfContents) SetTarget(c, s.flagTVShelfLock == words::kShelfOpen);
  if (s.flagTVShelfLock == words::kShelfOpen) {
    // Both doors take y and z from the right one, so only x differs between them.
    const Vec3 right = tvDoorR->transform.position;
    tvDoorR->transform.position = {kDoorOpenX, right.y, right.z};
    tvDoorL->transform.position = {-kDoorOpenX, right.y, right.z};
  }
}

void TVSwitch::ChangeTVShelfBtns() {
  const SaveData& s = save();
  for (size_t i = 0; i < tvDoorBtn.size(); ++i) {
    // Only pressed buttons are turned. The others keep the scene's pose, so this suits loading but
    // would not release a button that is already pressed.
    if (tvDoorBtn[i] && s.btnsTVShelf[i]) tvDoorBtn[i]->transform.euler = kPressed;
  }
}

// ---- Button lock ----------------------------------------------------------------------------

void TVSwitch::PointerDownTVShelfBtn(int btnNum) {
  // The panel answers only when the player stands at it.
  if (btnNum < 0 || btnNum >= static_cast<int>(tvDoorBtn.size()) || at() != Place::TvShelfBtns)
    return;
  GameObject& btn = *tvDoorBtn[btnNum];
  const Vec3 scale = btn.transform.scale;
  // Each button has its own tween, so a quick release replaces the press on the same button
  // without cutting short another button's movement.
  btnTween_[btnNum].Kill();
  btnTween_[btnNum] = ScaleTo(engine().tweens, btn, {scale.x, scale.y, 0.1f}, 0.1);
}

void TVSwitch::PointerUpTVShelfBtn(int btnNum) {
  // From the shelf a touch on the panel steps up to it.
  if (at() == Place::TvShelf) return mainCtrl->MoveCameraPosition(Place::TvShelfBtns);
  if (btnNum < 0 || btnNum >= static_cast<int>(tvDoorBtn.size()) || at() != Place::TvShelfBtns)
    return;
  SaveData& s = save();
  PlaySound(switch_00);
  // The button toggles on release, not on press. The press only flattens it to a z scale of 0.1,
  // and the release brings it back to 1.
  s.btnsTVShelf[btnNum] = !s.btnsTVShelf[btnNum];
  GameObject& btn = *tvDoorBtn[btnNum];
  const Vec3 scale = btn.transform.scale;
  btnTween_[btnNum].Kill();
  btnTween_[btnNum] = ScaleTo(engine().tweens, btn, {scale.x, scale.y, 1}, 0.1);
  btn.transform.euler = s.btnsTVShelf[btnNum] ? kPressed : kReleased;
  // Once the doors are unlocked the panel has nothing more to give.
  if (s.flagTVShelfLock == TVShelfLock::kLock && Solved()) SolvedButtons();
}

// The match must be exact in both directions. With a solution of 3, 12, 14 and 15, pressing those
// four and also 0 fails at index 0, and leaving out 15 fails at index 15.
bool TVSwitch::Solved() const {
  const SaveData& s = save();
  for (int i = 0; i < static_cast<int>(s.btnsTVShelf.size()); ++i) {
    const bool wanted = std::find(kSolution.begin(), kSolution.end(), i) != kSolution.end();
    if (s.btnsTVShelf[i] != wanted) return false;
  }
  return true;
}

// Moves the lock from kLock to kShelfClose, which means unlocked but still shut. The record is
// saved before the camera moves, so the unlock does not depend on the animation finishing.
void TVSwitch::SolvedButtons() {
  SaveData& s = save();
  gameManager->UsedItemAction("memo");
  gameManager->ShowAccentEffects("unlock");
  gameManager->ChangeGameChapter(chapter::kTVShelfUnlocked);
  s.flagTVShelfLock = words::kShelfClose;
  gameManager->Save();
  TweenManager& tw = engine().tweens;
  doorTween_.Kill();
  // The camera waits 0.6 seconds and then moves for 1, so the callback at 1.6 runs on arrival. It
  // sets cameraLocation directly because the camera is already there, and only then makes the
  // doors tappable.
  doorTween_ = tw.Sequence().HoldInput(engine().dispatcher, kHold);
  doorTween_.Insert(0.6, MoveTo(tw, *mainCamera, kShelfCameraPos, 1))
      .InsertCallback(1.6,
                      [this] {
                        mainCtrl->cameraLocation = Place::TvShelf;
                        for (GameObject* door : mainCtrl->tvShelfDoorCol) SetTarget(door, true);
                      })
      .Link(mainCamera);
}

// The tap is answered by stages: from elsewhere it goes to the shelf, at a locked shelf it goes to
// the button panel, and at an unlocked one it slides the doors open or shut.
void TVSwitch::OnClickTVDoor() {
  if (at() != Place::TvShelf) return mainCtrl->MoveCameraPosition(Place::TvShelf);
  SaveData& s = save();
  if (s.flagTVShelfLock == TVShelfLock::kLock)
    return mainCtrl->MoveCameraPosition(Place::TvShelfBtns);
  TweenManager& tw = engine().tweens;
  // Taken before the flag is rewritten below, because the photo call, the tap targets and the
  // slide all depend on the old state.
  const bool opening = s.flagTVShelfLock == words::kShelfClose;
  PlaySound(slide_00);
  if (opening) gameManager->ShowGetPhotoAction(4);
  s.flagTVShelfLock = opening ? words::kShelfOpen : words::kShelfClose;
  gameManager->Save();
  for (GameObject* c : shelfContents) SetTarget(c, opening);
  const float x = opening ? kDoorOpenX : kDoorClosedX;
  // This slide does not hold input, so a second tap can come while the doors move. Killing the
  // running tween lets them turn back from where they are.
  doorTween_.Kill();
  doorTween_ = tw.Sequence()
                   .Insert(0, MoveXTo(tw, *tvDoorR, x, 0.6))
                   .Insert(0, MoveXTo(tw, *tvDoorL, -x, 0.6));
}

// ---- Screws and cover -----------------------------------------------------------------------

void TVSwitch::OnClickScrew(const std::string& name) {
  // Any name other than the two screws is ignored, so from here on "not left" means screw2.
  const bool left = name == "screw1";
  if (!left && name != "screw2") return;
  if (at() == Place::Default) return mainCtrl->MoveCameraPosition(Place::LeverSwitch);
  // The screws are part of the cover: where the fallen cover lies, a finger on one is on it.
  if (at() == Place::LeverCover) return OnClickLeverCover();
  if (at() != Place::LeverSwitch) return;
  SaveData& s = save();
  GameObject& screw = left ? *screw1 : *screw2;
  // A removed screw is inactive, and with the driver used up neither screw is left to turn.
  if (!screw.activeSelf() || s.itemDriver == words::kDriverUsed) return;
  if (gameManager->selectItem != Item::Driver) {
    gameManager->DisplayMessage("ビスが締められている", "The screws are tight.");
    return;
  }
  PlaySound(neji_00);
  // Tells whether this is the second screw. For a tap on the left one, kDriverRight means the
  // right one is already out, so the driver is spent and the cover can be tapped. Otherwise this
  // screw is recorded as the first and the driver is kept.
  const ItemState otherOut = left ? words::kDriverRight : words::kDriverLeft;
  if (s.itemDriver == otherOut) {
    gameManager->UsedItemAction("driver");
    SetTarget(mainCtrl->leverCoverCol, true);
  } else {
    s.itemDriver = left ? words::kDriverLeft : words::kDriverRight;
    if (touchManager) touchManager->ChangeTouchIcons("driver");
    gameManager->Save();
  }
  TweenManager& tw = engine().tweens;
  // One tween per screw, so that removing the second cannot stop the first before its callback
  // hides it.
  Tween& run = screwTween_[left ? 0 : 1];
  run.Kill();
  run = tw.Sequence();
  // The 720 degrees are two full turns, and the literal mode is needed because as an orientation
  // 720 equals 0. The callback captures the object the reference names, not the local reference,
  // so it stays valid after this method returns.
  run.HoldInput(engine().dispatcher, kHold)
      .Append(MoveZTo(tw, screw, -0.02f, 1))
      .Join(RotateTo(tw, screw, {0, 0, 720}, 1, RotateMode::Literal))
      .AppendCallback([&screw] { screw.SetActive(false); })
      .Link(&screw);
}

// Handles the cover's two stages: while the lever is still kScrewed a tap takes it off the wall,
// and afterwards a tap turns it over on the floor.
void TVSwitch::OnClickLeverCover() {
  SaveData& s = save();
  TweenManager& tw = engine().tweens;
  if (s.flagTVLever == TVLever::kScrewed) {
    if (s.itemDriver != words::kDriverUsed) return;
    if (at() == Place::Default) return mainCtrl->MoveCameraPosition(Place::LeverSwitch);
    if (at() != Place::LeverSwitch) return;
    // The state leaves kScrewed before the fall begins, so a later tap takes the floor branch
    // below and the cover cannot fall twice.
    s.flagTVLever = words::kLeverDown;
    gameManager->Save();
    coverTween_.Kill();
    // The cover slides for 0.3 seconds, then drops for 0.8 while it tips over in 0.6. The last
    // callback sets the pose Start uses and only then lets the lever be tapped.
    coverTween_ = tw.Sequence().HoldInput(engine().dispatcher, kHold);
    coverTween_.AppendCallback([] { PlaySound(wood_cover); })
        .Append(MoveTo(tw, *leverCover, {-1.899f, 0.57f, 2.57f}, 0.3).SetEase(Ease::Linear))
        .Append(MoveTo(tw, *leverCover, {-1.899f, 0.01f, 2.57f}, 0.8).SetEase(Ease::Linear))
        .Join(RotateTo(tw, *leverCover, {-90, 0, 0}, 0.6))
        .AppendCallback([this] {
          leverCover->transform.euler = kCoverFloorAngles;
          leverCover->transform.position = kCoverFloor;
          SetTarget(mainCtrl->leverCol, true);
        })
        .Link(leverCover);
    return;
  }
  // The cover is turned over once, and only from close by. In every other case the tap just moves
  // the camera to it.
  if (s.flagLeverCover || at() != Place::LeverCover)
    return mainCtrl->MoveCameraPosition(Place::LeverCover);
  s.flagLeverCover = true;
  gameManager->Save();
  coverTween_.Kill();
  coverTween_ = tw.Sequence().HoldInput(engine().dispatcher, kHold);
  coverTween_
      .AppendCallback([this] {
        // The bone appears as the cover starts to lift, and only while its record is still kNone,
        // so one that already has another state is not shown again.
        if (coverBone && save().itemBone[0] == ItemState::kNone) coverBone->SetActive(true);
      })
      .Append(MoveYTo(tw, *leverCover, 0.1f, 0.2).SetEase(Ease::Linear))
      .AppendCallback([] { PlaySound(wood_kata); })
      .Append(RotateTo(tw, *leverCover, kCoverFlippedAngles, 0.4))
      .Join(MoveTo(tw, *leverCover, kCoverFlipped, 0.4).SetEase(Ease::Linear))
      .AppendCallback([this] {
        // Sets the end pose outright so that it equals what Start restores, then retires the tap
        // target, since the cover has nothing more to do.
        leverCover->transform.euler = kCoverFlippedAngles;
        leverCover->transform.position = kCoverFlipped;
        SetTarget(mainCtrl->leverCoverCol, false);
      })
      .Link(leverCover);
}

// ---- Lever and TV ---------------------------------------------------------------------------

void TVSwitch::PointerDownLever() {
  // Marks where a swipe begins. PointerUpLever closes the measurement and reads its direction, so
  // both must work at the same place.
  if (at() == Place::LeverSwitch && touchManager) touchManager->PointerDownInputStart();
}

void TVSwitch::PointerUpLever() {
  if (at() == Place::Default) return mainCtrl->MoveCameraPosition(Place::LeverSwitch);
  if (at() != Place::LeverSwitch) return;
  // Without a touch manager the gesture counts as a plain tap, which leaves only the ribbon case
  // and the flick hint reachable.
  Swipe direction = Swipe::Touch;
  if (touchManager) {
    touchManager->PointerUpInputEnd();
    direction = touchManager->Direction;
  }
  SaveData& s = save();
  TweenManager& tw = engine().tweens;
  // Captures locals by reference, so it may be called only while this method runs and not from
  // inside a tween callback.
  auto moveLever = [&](float y, double time, Ease ease) {
    return MoveYTo(tw, *lever, y, time).SetEase(ease);
  };
  // The ribbon works only after the player has pushed the lever up once and it fell back, which
  // sets flagUpTVLever. The direction of the gesture does not matter here, so this test comes
  // before the swipes.
  if (gameManager->selectItem == Item::Ribbon && s.flagUpTVLever &&
      s.flagTVLever != words::kLeverUp) {
    PlaySound(lever_00);
    s.flagTVLever = words::kLeverUp;
    gameManager->UsedItemAction("ribbon");
    gameManager->Save();
    // Input stays paused until the last callback of PlayTVCutscene, at 0.4 + 3.8 = 4.2 seconds.
    gameManager->PauseEventSystems();
    leverTween_.Kill();
    leverTween_ = tw.Sequence();
    leverTween_.Append(moveLever(kLeverUpY, 0.4, Ease::Linear)).AppendCallback([this] {
      ribbon->SetActive(true);
    });
    PlayTVCutscene(leverTween_, 0.4, kTVHighY, true);
    return;
  }
  // A downward swipe lowers the lever from 0.666 to 0.602 and raises the TV from 1.61 to 1.92.
  if (direction == Swipe::Down && s.flagTVLever == words::kLeverDown) {
    s.flagTVLever = words::kLeverMiddle;
    gameManager->Save();
    leverTween_.Kill();
    leverTween_ = tw.Sequence().HoldInput(engine().dispatcher, kHold);
    leverTween_.AppendCallback([] { PlaySound(lever_00); })
        .Append(moveLever(kLeverDownY, 0.4, Ease::OutBounce));
    // The cutscene plays the first time only. Later the TV is simply placed at its height once the
    // lever has landed.
    if (s.flagTVDown) {
      leverTween_.AppendCallback([this] { SetTVHeight(kTVMiddleY); });
      return;
    }
    // Runs when the lever lands at 0.4 seconds, the same moment the cutscene starts. It fetches
    // the record again because it runs after this method has returned.
    leverTween_.AppendCallback([this] {
      SaveData& rec = save();
      gameManager->ChangeGameChapter(chapter::kLeverDown);
      gameManager->ShowAccentEffects("key");
      rec.flagTVDown = true;
      gameManager->Save();
      gameManager->PauseEventSystems();
    });
    PlayTVCutscene(leverTween_, 0.4, kTVMiddleY, false);
    return;
  }
  // Returns the lever to rest and drops the TV at once, without a camera move. The return below
  // matters: the state is now kLeverDown, so the next branch would also match this swipe.
  if (direction == Swipe::Up && s.flagTVLever == words::kLeverMiddle) {
    s.flagTVLever = words::kLeverDown;
    gameManager->Save();
    SetTVHeight(kTVLowY);
    leverTween_.Kill();
    leverTween_ = tw.Sequence().HoldInput(engine().dispatcher, kHold);
    leverTween_.AppendCallback([] { PlaySound(lever_00); })
        .Append(moveLever(kLeverRestY, 0.4, Ease::OutBounce));
    return;
  }
  // Without the ribbon the lever rises to 0.727 in 0.2 seconds and falls back in 0.4. Its state
  // does not change, but flagUpTVLever remembers the attempt and makes the ribbon usable.
  if (direction == Swipe::Up && s.flagTVLever == words::kLeverDown) {
    if (!s.flagUpTVLever) {
      s.flagUpTVLever = true;
      gameManager->Save();
    }
    leverTween_.Kill();
    leverTween_ = tw.Sequence().HoldInput(engine().dispatcher, kHold);
    leverTween_.AppendCallback([] { PlaySound(lever_00); })
        .Append(moveLever(kLeverUpY, 0.2, kDefaultEase))
        .Append(moveLever(kLeverRestY, 0.4, Ease::OutBounce));
    return;
  }
  // A plain tap hints at the swipe, except when the ribbon already holds the lever up.
  if (direction == Swipe::Touch && s.flagTVLever != words::kLeverUp)
    gameManager->ShowFlickEffects("upDown");
}

// Adds the camera and TV moves to the caller's sequence, timed from start. With 0.4 the zoom
// begins at 1.2, the turn to the overview at 2.2 and the TV's move at 3.2. The caller must have
// input paused by then, since the end of this sequence gives it back.
void TVSwitch::PlayTVCutscene(Tween& sequence, double start, float height, bool ribbonCase) {
  TweenManager& tw = engine().tweens;
  sequence
      .InsertCallback(start,
                      [this, ribbonCase] {
                        if (ribbonCase) gameManager->ShowAccentEffects("key");
                        if (mainCtrl->BtnBackObject) mainCtrl->BtnBackObject->SetActive(false);
                      })
      .Insert(start + 0.8, FieldOfViewTo(tw, *cam, 53, 1))
      .Insert(start + 1.8, RotateTo(tw, *mainCamera, {0, 0, 0}, 1))
      .Insert(start + 1.8, MoveTo(tw, *mainCamera, kOverviewPos, 1))
      .Insert(start + 2.8, MoveYTo(tw, *tv, height, 1))
      .InsertCallback(start + 3.8,
                      [this] {
                        mainCtrl->ResetCameraPosition();
                        gameManager->ReturnEventSystems();
                      })
      .Link(lever)
      .Link(tv)
      .Link(mainCamera);
}

void TVSwitch::OnClickTV() {
  const Place where = at();
  if (where != Place::Default && where != Place::TvShelf) return;
  SaveData& s = save();
  // Covers both a tap without the remote and a TV that is already on. The message appears only at
  // the shelf and only while the TV is off.
  if (gameManager->selectItem != Item::Remote || s.flagTVDisk != TVDisk::kOff) {
    // The TV stands in front of its shelf: a plain tap looks at the shelf.
    if (where == Place::Default) return mainCtrl->MoveCameraPosition(Place::TvShelf);
    if (s.flagTVDisk == TVDisk::kOff)
      gameManager->DisplayMessage("電源が入らない", "It won't turn on.");
    return;
  }
  // Set before the animation, so the off-state test above turns down a second use of the remote.
  s.flagTVDisk = words::kDiskOpen;
  gameManager->UsedItemAction("remote");
  gameManager->ShowAccentEffects("key");
  gameManager->PauseEventSystems();
  TweenManager& tw = engine().tweens;
  diskTween_.Kill();
  diskTween_ = tw.Sequence();
  // The tray is shown at 0, the camera steps back and the lamp lights at 0.8, and the tray slides
  // from 1.6 to 2.2, when input returns.
  diskTween_.InsertCallback(0.0, [this] { tvDiskTray->SetActive(true); })
      .InsertCallback(0.8,
                      [this] {
                        mainCtrl->lastAngle = {-5, 0, 0};
                        mainCtrl->MoveCameraPosition(Place::Default);
                        tvLamp->transform.euler = kLampOn;
                        tv_on->SetActive(true);
                      })
      .InsertCallback(1.6, [] { PlaySound(machine_open_02); })
      .Insert(1.6, MoveYTo(tw, *tvDiskTray, kTrayOut.y, 0.6).SetEase(Ease::Linear))
      .InsertCallback(2.2,
                      [this] {
                        gameManager->ReturnEventSystems();
                        mainCtrl->rangeOfMotion = "full";
                      })
      .Link(tv);
}

void TVSwitch::OnClickDisk() {
  if (at() != Place::TvShelf) return mainCtrl->MoveCameraPosition(Place::TvShelf);
  SaveData& s = save();
  // The disk is accepted only while the tray is open, so the remote has to come first.
  if (gameManager->selectItem != Item::Disk || s.flagTVDisk != words::kDiskOpen) return;
  s.flagTVDisk = words::kDiskPlay;
  gameManager->UsedItemAction("disk");
  gameManager->ShowAccentEffects("key");
  gameManager->PauseEventSystems();
  TweenManager& tw = engine().tweens;
  // Shares its tween with the tray opening in OnClickTV. The two cannot overlap in normal play,
  // because input is paused until that one ends.
  diskTween_.Kill();
  diskTween_ = tw.Sequence();
  diskTween_
      .InsertCallback(0.0,
                      [this] {
                        if (mainCtrl->BtnBackObject) mainCtrl->BtnBackObject->SetActive(false);
                        tvDisk->SetActive(true);
                        // The display is made transparent before it is activated, so it stays
                        // unseen until its fade starts at 2.2.
                        if (tvDisplay->sprite) tvDisplay->sprite->color = {1, 1, 1, 0};
                        tvDisplay->SetActive(true);
                        PlaySound(machine_load);
                      })
      .Insert(0.8, MoveZTo(tw, *tvDisk, 0, 0.6))
      .Insert(1.6, MoveYTo(tw, *tvDiskTray, kTrayInY, 0.6).SetEase(Ease::Linear))
      .InsertCallback(2.2,
                      [this] {
                        mainCtrl->lastAngle = {-17, 0, 0};
                        mainCtrl->MoveCameraPosition(Place::Default);
                        // The plain lit screen goes off at the moment the display begins to fade
                        // in over it.
                        tv_on->SetActive(false);
                      })
      .Insert(2.2, SpriteFadeTo(tw, *tvDisplay, 1, 1))
      .InsertCallback(3.2,
                      [this] {
                        // By now the fade has ended, at 2.2 + 1 = 3.2. Hiding the tray matches
                        // Start, which shows it only in the open state.
                        tvDiskTray->SetActive(false);
                        gameManager->ReturnEventSystems();
                        mainCtrl->rangeOfMotion = "full";
                      })
      .Link(tv);
}

}  // namespace paw
