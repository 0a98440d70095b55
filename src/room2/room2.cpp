#include "room2/room2.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room2/room2_words.h"
#include "room2/solutions.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using namespace room2_words;

constexpr const char* kInputOwner = "room2";
// Times on the frame clock count as reached within a microsecond, as the tweens do.
constexpr double kEpsilon = 1e-6;

constexpr Vec3 kLidOpen[4] = {{280, 0, 0}, {280, 0, 0}, {80, 0, 0}, {80, 0, 0}};
constexpr Vec3 kLidRattle[4] = {{-1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
// An unlocked lid springs up a little and drops back, so that the player sees it give.
constexpr Vec3 kLidSpring[4] = {{350, 0, 0}, {350, 0, 0}, {10, 0, 0}, {10, 0, 0}};
// When the lid of a box just unlocked springs: the camera has come back to the box.
constexpr double kLidSpringsAt = 1.7;
constexpr const char* kBoxView[4] = {"box0", "box1", "box2", "box3"};
// The close-ups of a box from which its lid is within reach.
bool AtBox(const std::string& at, int num) {
  static const std::vector<std::string> kViews[4] = {
      {"box0"}, {"box1", "box1_key", "box1_zoom"}, {"box2", "box2_zoom"}, {"box3", "box3_zoom"}};
  const auto& views = kViews[num];
  return std::find(views.begin(), views.end(), at) != views.end();
}
constexpr const char* kSekibanNames[3] = {"sekiban0", "sekiban1", "sekiban2"};

// Heights of blocks 0 to 4: risen into the bridge, sunk deep, and stepped into the stairs.
constexpr float kBridgeY = -8;
constexpr float kDeepY[5] = {-16.05f, -16.25f, -16.45f, -16.6f, -16.8f};
constexpr float kStairsY[5] = {-11, -9.9f, -9.4f, -8.9f, -8.4f};
constexpr float kWaterDownY = -7.9f;
constexpr Vec3 kBridgeLeverPulled{0, 0, 60};
constexpr Vec3 kBlockDownLeverPulled{0, -180, 150};
constexpr Vec3 kFacingDoor{0, 270, 0};

namespace answer = room2_solutions;

// The rhythm of the true-door switch: a release while exactly the first count of lamps is
// lit, then the second, then holding on until the last count lights.
constexpr double LitFor(int lamps) { return answer::kLampInterval * lamps; }
constexpr double kFirstFrom = LitFor(answer::kTrueDoorRhythm[0]);
constexpr double kFirstTo = LitFor(answer::kTrueDoorRhythm[0] + 1);
constexpr double kSecondFrom = LitFor(answer::kTrueDoorRhythm[1]);
constexpr double kSecondTo = LitFor(answer::kTrueDoorRhythm[1] + 1);
constexpr int kOpeningLamp = answer::kTrueDoorRhythm[2] - 1;
static_assert(kOpeningLamp < answer::kTrueDoorLamps, "the door opens on a lamp it has");
constexpr const char* kRhythmFirst = "3";
constexpr const char* kRhythmBoth = "35";
constexpr const char* kRhythmDone = "069";

bool Within(double t, double from, double to) {
  return t >= from - kEpsilon && t < to - kEpsilon;
}

}  // namespace

void room2::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl_room2", mainCtrl_room2);
  d.Ref("touchManager", touchManager);
  d.Refs("boxCover", boxCover);
  for (int i = 0; i < 4; ++i) {
    d.Refs("box" + std::to_string(i) + "Contents", boxContents[i], Declarations::Need::Optional);
  }
  d.Refs("sekiban", sekiban);
  d.Ref("box3_screw", box3_screw);
  d.Ref("puzzle_box2", puzzle_box2);
  d.Ref("puzzle_removeBtn", puzzle_removeBtn);
  d.Refs("puzzleBtn", puzzleBtn, 3);
  d.Ref("box3Lever", box3Lever);
  d.Refs("stoneBlock", stoneBlock);
  d.Ref("water", water);
  d.Ref("blockDownLever", blockDownLever);
  d.Refs("candle", candle);
  d.Ref("fx_powa_obj", fx_powa_obj);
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

  d.Handler("OnClickBoxCover", std::function<void(int)>([this](int n) { OnClickBoxCover(n); }));
  d.Handler("OnClickBlocks", [this] { OnClickBlocks(); });
  d.Handler("OnClickBox3Screw", [this] { OnClickBox3Screw(); });
  d.Handler("OnClickParts", [this] { OnClickParts(); });
  d.Handler("OnClickRemoveParts", [this] { OnClickRemoveParts(); });
  d.Handler("PointerDownPuzzle",
            std::function<void(int)>([this](int n) { PointerDownPuzzle(n); }));
  d.Handler("PointerUpPuzzle", std::function<void(int)>([this](int n) { PointerUpPuzzle(n); }));
  d.Handler("PointerDownLever", [this] { PointerDownLever(); });
  d.Handler("PointerUpLever", [this] { PointerUpLever(); });
  d.Handler("PointerDownBlockDown", [this] { PointerDownBlockDown(); });
  d.Handler("PointerUpBlockDown", [this] { PointerUpBlockDown(); });
  d.Handler("PointerDownDoorSwitch", [this] { PointerDownDoorSwitch(); });
  d.Handler("PointerUpDoorSwitch", [this] { PointerUpDoorSwitch(); });
  d.Handler("OnClickHach", [this] { OnClickHach(); });
  d.Handler("OnClickWaterSymbols", [this] { OnClickWaterSymbols(); });
  d.Handler("OnClickTrueDoor", [this] { OnClickTrueDoor(); });
  d.Handler("MoveDownStoneBlock", [this] { MoveDownStoneBlock(); });
}

SaveData& room2::save() {
  return gameManager->saveData;
}

void room2::SaveRecord() {
  gameManager->Save();
}

const std::string& room2::At() const {
  return mainCtrl_room2->cameraLocation;
}

void room2::Hold(const char* owner) {
  engine().dispatcher.Hold(owner);
}

void room2::Release(const char* owner) {
  engine().dispatcher.Release(owner);
}

void room2::Start() {
  SaveData& s = save();
  fx_powa_ps = fx_powa_obj->particles ? &*fx_powa_obj->particles : nullptr;
  if (s.loadPosName == kTrueDoorPos) {
    for (GameObject* c : candle) c->SetActive(false);
  }

  puzzle_box2->SetActive(s.itemPuzzle == kUsed);
  puzzle_removeBtn->SetActive(false);
  s.value_puzzle.clear();

  if (!s.itemSekiban_full.empty()) box3_screw->transform.position.y = 0.04f;
  if (s.itemSekiban_full == kGet || s.itemSekiban_full == kUsed) {
    for (GameObject* piece : sekiban) piece->SetActive(false);
  } else {
    for (int i = 0; i < 3; ++i) sekiban[i]->SetActive(s.itemSekiban[i] == kUsed);
  }

  for (int i = 0; i < 4; ++i) {
    if (s.flag_room2_Box[i] == kOpen) boxCover[i]->transform.euler = kLidOpen[i];
    EnableContents(i);
  }

  const bool tabletInDoor = s.itemSekiban_full == kUsed;
  for (int i = 0; i < 5; ++i) {
    if (!s.flag_blockDownLever && !tabletInDoor && s.flag_bridge) {
      blockPosYValue[i] = kBridgeY;
    } else if (s.flag_blockDownLever || !tabletInDoor) {
      blockPosYValue[i] = kDeepY[i];
    } else {
      blockPosYValue[i] = kStairsY[i];
    }
  }
  if (tabletInDoor) water->transform.position.y = kWaterDownY;
  if (s.flag_bridge) box3Lever->transform.euler = kBridgeLeverPulled;
  if (s.flag_blockDownLever) blockDownLever->transform.euler = kBlockDownLeverPulled;

  for (int i = 0; i < 5; ++i) {
    blockPos[i] = stoneBlock[i]->transform.position;
    stoneBlock[i]->transform.position = {blockPos[i].x, blockPosYValue[i], blockPos[i].z};
  }
  ResetLampSprite();
}

// ---- The boxes -------------------------------------------------------------------------

void room2::OnClickBoxCover(int num) {
  if (num < 0 || num > 3) return;
  // A lid is worked from its box's close-ups.
  if (!AtBox(At(), num)) {
    if (At() == "default") mainCtrl_room2->MoveCameraPosition(kBoxView[num]);
    return;
  }
  std::string& state = save().flag_room2_Box[num];
  GameObject& lid = *boxCover[num];
  TweenManager& tweens = engine().tweens;
  lidTween_[num].Kill();
  if (state == kLock) {
    PlaySound(lock_00);
    gameManager->DisplayMessage("開かない", "It won't open.");
    lidTween_[num] = tweens.Sequence();
    lidTween_[num]
        .Append(RotateTo(tweens, lid, kLidRattle[num], 0.1))
        .Append(RotateTo(tweens, lid, {0, 0, 0}, 0.1))
        .Link(&lid);
  } else if (state == kClose) {
    PlaySound(close_00);
    state = kOpen;
    SaveRecord();
    lidTween_[num] = RotateTo(tweens, lid, kLidOpen[num], 0.6);
    EnableContents(num);
  } else {
    state = kClose;
    SaveRecord();
    EnableContents(num);
    lidTween_[num] = RotateTo(tweens, lid, {0, 0, 0}, 0.6).OnComplete([] { PlaySound(close_00); });
  }
}

// The unlock accent, then the camera back at the box, whose lid springs with a click.
void room2::ShowBoxUnlocked(int num, const char* viewpoint) {
  gameManager->ShowAccentEffects("unlock");
  gameManager->PauseEventSystems();
  unlockTween_.Kill();
  unlockTween_ = engine().tweens.Sequence();
  unlockTween_
      .InsertCallback(0.8,
                      [this, viewpoint] {
                        mainCtrl_room2->MoveCameraPosition(viewpoint);
                        gameManager->ReturnEventSystems();
                      })
      .InsertCallback(kLidSpringsAt, [this, num] { SpringLid(num); })
      .Link(&object());
}

void room2::SpringLid(int num) {
  // A lid the player has already opened is left alone.
  if (save().flag_room2_Box[num] != kClose || lidTween_[num].IsActive()) return;
  GameObject& lid = *boxCover[num];
  TweenManager& tweens = engine().tweens;
  PlaySound(kacha);
  lidTween_[num] = tweens.Sequence();
  lidTween_[num]
      .Append(RotateTo(tweens, lid, kLidSpring[num], 0.15))
      .Append(RotateTo(tweens, lid, {0, 0, 0}, 0.35).SetEase(Ease::OutBounce))
      .Link(&lid);
}

void room2::EnableContents(int box) {
  const bool open = save().flag_room2_Box[box] == kOpen;
  for (GameObject* o : boxContents[box]) {
    if (o->tapTarget) o->tapTarget->enabled = open;
  }
}

void room2::OnClickBlocks() {
  if (At() != "box3_zoom") {
    // The seat's close-up is reached through the box's; from afar a tap brings the box.
    mainCtrl_room2->MoveCameraPosition(At() == "box3" ? "box3_zoom" : "box3");
    return;
  }
  SaveData& s = save();
  if (s.flag_room2_Box[3] == kLock) {
    if (sekibanTween_.IsActive()) return;
    for (int i = 0; i < 3; ++i) {
      if (gameManager->selectItem != kSekibanNames[i]) continue;
      gameManager->UsedItemAction_room2(kSekibanNames[i]);
      PutSekibanAnim(i);
      return;
    }
    gameManager->DisplayMessage("3つの石版がはまりそうだ", "Three blocks could be laid here.");
    return;
  }
  // The joined tablet is lifted off a shut lid; an open lid is shut first.
  if (s.itemSekiban_full != kSet || s.flag_room2_Box[3] == kOpen) {
    OnClickBoxCover(3);
    return;
  }
  gameManager->GetItemActions_room2("sekiban_full");
  if (s.itemSekiban_full == kGet) {
    for (GameObject* piece : sekiban) piece->SetActive(false);
  }
}

void room2::PutSekibanAnim(int num) {
  GameObject& piece = *sekiban[num];
  TweenManager& tweens = engine().tweens;
  Hold(kInputOwner);
  piece.transform.position = {0, 0.16f, -0.155f};
  piece.SetActive(true);
  sekibanTween_.Kill();
  sekibanTween_ = tweens.Sequence();
  sekibanTween_.Insert(0, MoveYTo(tweens, piece, 0.06f, 0.6))
      .InsertCallback(0.6,
                      [this] {
                        PlaySound(wood_pachi);
                        const auto& pieces = save().itemSekiban;
                        const bool allLaid = pieces[0] == kUsed && pieces[1] == kUsed &&
                                             pieces[2] == kUsed;
                        if (allLaid) UnlockBox3Anim();
                        Release(kInputOwner);
                      })
      .Link(&piece);
}

void room2::UnlockBox3Anim() {
  save().flag_room2_Box[3] = kClose;
  SaveRecord();
  ShowBoxUnlocked(3, "box3");
}

void room2::OnClickBox3Screw() {
  SaveData& s = save();
  if (s.flag_room2_Box[3] != kOpen) return;
  if (At() != "box3_screw" || !s.itemSekiban_full.empty()) {
    mainCtrl_room2->MoveCameraPosition("box3_screw");
    return;
  }
  s.itemSekiban_full = kSet;
  SaveRecord();
  GameObject& screw = *box3_screw;
  TweenManager& tweens = engine().tweens;
  const Vec3 angles = screw.transform.euler;
  screwTween_.Kill();
  screwTween_ = tweens.Sequence();
  screwTween_
      .InsertCallback(0,
                      [this] {
                        Hold(kInputOwner);
                        PlaySound(neji_00);
                      })
      .Insert(0, RotateTo(tweens, screw, {angles.x, 720, angles.z}, 0.8, RotateMode::Literal)
                     .SetEase(Ease::Linear))
      .Insert(0, MoveYTo(tweens, screw, 0.04f, 0.8).SetEase(Ease::Linear))
      .InsertCallback(0.8,
                      [this] {
                        Release(kInputOwner);
                        // The pieces it holds lie on the lid's far side: say what it did.
                        gameManager->DisplayMessage("石版がひとつにつながった",
                                                    "The blocks are joined into one.");
                      })
      .Link(&screw);
}

// ---- The puzzle lock of box 2 ---------------------------------------------------------

void room2::OnClickParts() {
  if (At() != "box2") {
    mainCtrl_room2->MoveCameraPosition("box2");
    return;
  }
  SaveData& s = save();
  if (s.itemPuzzle == kUsed) {
    mainCtrl_room2->MoveCameraPosition("box2_zoom");
    return;
  }
  if (gameManager->selectItem != "puzzle") {
    // The hollow is outlined in the puzzle box's colour; a tap without it says what it is.
    gameManager->DisplayMessage("何かをはめ込めそうなくぼみがある",
                                "Something could fit in this hollow.");
    return;
  }
  s.value_puzzle.clear();
  gameManager->UsedItemAction_room2("puzzle");
  GameObject& puzzle = *puzzle_box2;
  puzzle.transform.position = {0, 0.16f, -0.154f};
  puzzle.SetActive(true);
  if (s.flag_room2_Box[2] == kLock) puzzle_removeBtn->SetActive(true);
  puzzleTween_.Kill();
  puzzleTween_ = MoveYTo(engine().tweens, puzzle, 0.1123f, 0.4).OnComplete([] { PlaySound(kacha); });
}

void room2::OnClickRemoveParts() {
  SaveData& s = save();
  if (At() != "box2" || s.itemPuzzle != kUsed || s.flag_room2_Box[2] != kLock) return;
  puzzleTween_.Kill();
  puzzle_box2->SetActive(false);
  puzzle_removeBtn->SetActive(false);
  gameManager->GetItemActions_room2("puzzle");
}

void room2::PointerDownPuzzle(int num) {
  if (num < 0 || num > 2 || At() != "box2_zoom" || !puzzle_box2->activeSelf()) return;
  PlaySound(switch_00);
  GameObject& button = *puzzleBtn[num];
  const Vec3 scale = button.transform.scale;
  puzzleBtnTween_[num].Kill();
  puzzleBtnTween_[num] = ScaleTo(engine().tweens, button, {scale.x, scale.y, 0.1f}, 0.1);
}

void room2::PointerUpPuzzle(int num) {
  // From the box, the set puzzle box's buttons bring its close-up.
  if (At() == "box2") {
    mainCtrl_room2->MoveCameraPosition("box2_zoom");
    return;
  }
  if (num < 0 || num > 2 || At() != "box2_zoom" || !puzzle_box2->activeSelf()) return;
  GameObject& button = *puzzleBtn[num];
  const Vec3 scale = button.transform.scale;
  puzzleBtnTween_[num].Kill();
  puzzleBtnTween_[num] = ScaleTo(engine().tweens, button, {scale.x, scale.y, 1}, 0.1);
  SaveData& s = save();
  if (s.flag_room2_Box[2] != kLock) return;
  if (num != answer::kPuzzleConfirm) {
    s.value_puzzle += answer::kPuzzleDigits[static_cast<size_t>(num)];
  } else if (s.value_puzzle == answer::kPuzzleEntry && s.flag_box1Pass) {
    gameManager->ChangeGameChapter(41);
    s.flag_room2_Box[2] = kClose;
    ShowBoxUnlocked(2, "box2");
  } else {
    s.value_puzzle = answer::kPuzzleRestart;
  }
  SaveRecord();
}

// ---- The bridge and the stone blocks ---------------------------------------------------

void room2::PointerDownLever() {
  if (At() == "box3_zoom" && save().flag_room2_Box[3] == kOpen) touchManager->PointerDownInputStart();
}

void room2::PointerUpLever() {
  if (At() != "box3_zoom") {
    mainCtrl_room2->MoveCameraPosition("box3_zoom");
    return;
  }
  SaveData& s = save();
  if (s.flag_room2_Box[3] != kOpen || s.flag_bridge) return;
  touchManager->PointerUpInputEnd();
  if (touchManager->Direction != "touch" && touchManager->Direction != "left") return;

  s.flag_bridge = true;
  SaveRecord();
  PlaySound(lever_00);
  TweenManager& tweens = engine().tweens;
  leverTween_.Kill();
  leverTween_ = RotateTo(tweens, *box3Lever, kBridgeLeverPulled, 0.6);
  gameManager->ShowAccentEffects("key");
  gameManager->PauseEventSystems();

  GameObject& camera = *engine().MainCamera();
  blocksTween_.Kill();
  blocksTween_ = tweens.Sequence();
  blocksTween_.InsertCallback(0.8,
                              [this] {
                                mainCtrl_room2->lastAngle = {10, 332, 0};
                                mainCtrl_room2->MoveCameraPosition("default");
                              })
      .Insert(1.8, RotateTo(tweens, camera, kFacingDoor, 0.8));
  for (int i = 0; i < 5; ++i) {
    blocksTween_.Insert(1.8 + 0.6 * i, MoveYTo(tweens, *stoneBlock[i], kBridgeY, 2.0));
  }
  blocksTween_
      .InsertCallback(6.2,
                      [this] {
                        mainCtrl_room2->rangeOfMotion = "full";
                        gameManager->ReturnEventSystems();
                      })
      .Link(&object());
}

void room2::MoveDownStoneBlock() {
  mainCtrl_room2->lastAngle = kFacingDoor;
  gameManager->ShowAccentEffects("key");
  gameManager->PauseEventSystems();
  TweenManager& tweens = engine().tweens;
  GameObject& camera = *engine().MainCamera();
  blocksTween_.Kill();
  blocksTween_ = tweens.Sequence();
  blocksTween_
      .InsertCallback(0.8,
                      [this] {
                        fx_powa_obj->SetActive(true);
                        if (fx_powa_ps) fx_powa_ps->Play();
                        PlaySound(event_powa);
                        mainCtrl_room2->MoveCameraPosition("default_door_front");
                      })
      .Insert(5.8, RotateTo(tweens, camera, {30, 90, 0}, 1.0))
      .Insert(7.4, MoveYTo(tweens, *water, kWaterDownY, 6.0).SetEase(Ease::Linear));
  for (int i = 4; i >= 0; --i) {
    blocksTween_.Insert(7.4 + 0.6 * (4 - i), MoveYTo(tweens, *stoneBlock[i], kStairsY[i], 2.0));
  }
  blocksTween_
      .InsertCallback(13.4,
                      [this] {
                        mainCtrl_room2->rangeOfMotion = "full";
                        gameManager->ReturnEventSystems();
                      })
      .Link(&object());
}

void room2::PointerDownBlockDown() {
  if (At() == "blockDownSwitch_zoom" && !save().flag_blockDownLever) {
    touchManager->PointerDownInputStart();
  }
}

void room2::PointerUpBlockDown() {
  if (At() != "blockDownSwitch_zoom") {
    if (At() != "blockDownSwitch") {
      gameManager->DisplayMessage("水の底にレバーが見える", "There's a lever deep under the water.");
      return;
    }
    mainCtrl_room2->MoveCameraPosition("blockDownSwitch_zoom");
    return;
  }
  SaveData& s = save();
  if (s.flag_blockDownLever) return;
  touchManager->PointerUpInputEnd();
  if (touchManager->Direction != "touch" && touchManager->Direction != "down") return;

  s.flag_blockDownLever = true;
  mainCtrl_room2->rangeOfMotion = "fixed";
  mainCtrl_room2->cameraLocation = kTrueDoorPos;
  mainCtrl_room2->newAngle = kFacingDoor;
  s.loadPosName = kTrueDoorPos;
  SaveRecord();

  PlaySound(lever_00);
  TweenManager& tweens = engine().tweens;
  blockDownLeverTween_.Kill();
  blockDownLeverTween_ = RotateTo(tweens, *blockDownLever, kBlockDownLeverPulled, 0.6);
  if (mainCtrl_room2->BtnBackObject) mainCtrl_room2->BtnBackObject->SetActive(false);
  gameManager->ShowAccentEffects("key");
  gameManager->PauseEventSystems();

  GameObject& camera = *engine().MainCamera();
  blocksTween_.Kill();
  blocksTween_ = tweens.Sequence();
  blocksTween_.Insert(1.0, MoveTo(tweens, camera, {-3.6f, -1.623f, 0}, 0.6))
      .Insert(1.0, RotateTo(tweens, camera, {-20, 270, 0}, 0.6));
  for (int i = 4; i >= 1; --i) {
    blocksTween_.Insert(2.2 + 0.6 * (4 - i),
                        MoveYTo(tweens, *stoneBlock[i], kDeepY[i], 5.0).SetEase(Ease::Linear));
  }
  blocksTween_.Insert(4.6, MoveTo(tweens, camera, {-3.6f, -1.7f, 0}, 0.6).SetEase(Ease::OutElastic))
      .Insert(4.8, MoveYTo(tweens, camera, -6.1f, 4.0).SetEase(Ease::Linear))
      .Insert(4.8, RotateTo(tweens, camera, {6, 270, 0}, 4.0))
      .Insert(4.8, MoveYTo(tweens, *stoneBlock[0], kDeepY[0], 4.0).SetEase(Ease::Linear))
      .Insert(9.0, MoveYTo(tweens, camera, -6.2f, 0.6).SetEase(Ease::OutElastic))
      .Insert(10.0, MoveTo(tweens, camera, {-5.5f, -6.2f, 0}, 1.0))
      .Insert(10.0, RotateTo(tweens, camera, kFacingDoor, 1.0))
      .InsertCallback(11.0,
                      [this] {
                        for (GameObject* c : candle) c->SetActive(false);
                        mainCtrl_room2->rangeOfMotion = "full";
                        gameManager->ReturnEventSystems();
                      })
      .Link(&object());
}

// ---- The true door ---------------------------------------------------------------------

void room2::ChangeLampSprite(int srNum) {
  PlaySound(accent_pop);
  if (doorTrueLampSR[srNum]->sprite) doorTrueLampSR[srNum]->sprite->sprite = doorTrueLamp[1];
  lightUpLamp[srNum] = true;
}

void room2::ResetLampSprite() {
  for (int i = 0; i < 8; ++i) {
    if (doorTrueLampSR[i]->sprite) doorTrueLampSR[i]->sprite->sprite = doorTrueLamp[0];
    lightUpLamp[i] = false;
  }
}

void room2::PointerDownDoorSwitch() {
  if (At() != "trueDoor_zoom" || lightInOrder == kRhythmDone || startTimer) return;
  ResetLampSprite();
  GameObject& button = *trueDoorSwitch;
  button.transform.euler = {0, 180, 0};
  const Vec3 scale = button.transform.scale;
  switchTween_.Kill();
  switchTween_ = ScaleTo(engine().tweens, button, {0.1f, scale.y, scale.z}, 0.1);
  if (fx_charge->particles) fx_charge->particles->Play();
  pointerDownTime = 0;
  pressFrame_ = engine().clock.frameCount;
  startTimer = true;
  SetProcess(true);
}

void room2::Update() {
  if (!startTimer) {
    SetProcess(false);
    return;
  }
  if (engine().clock.frameCount == pressFrame_) return;
  pointerDownTime += engine().clock.deltaTime;
  for (int i = 0; i < 8 && startTimer; ++i) {
    if (lightUpLamp[i] || pointerDownTime < LitFor(i + 1) - kEpsilon) continue;
    ChangeLampSprite(i);
    if (i != kOpeningLamp || lightInOrder != kRhythmBoth) continue;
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

void room2::PointerUpDoorSwitch() {
  if (At() != "trueDoor_zoom") {
    mainCtrl_room2->MoveCameraPosition("trueDoor_zoom");
    return;
  }
  if (lightInOrder == kRhythmDone || !startTimer) return;
  const double t = pointerDownTime;
  if (Within(t, kFirstFrom, kFirstTo)) {
    lightInOrder = kRhythmFirst;
  } else if (Within(t, kSecondFrom, kSecondTo)) {
    lightInOrder += "5";
  } else {
    lightInOrder.clear();
  }
  StopSwitchTimer();
}

void room2::StopSwitchTimer() {
  GameObject& button = *trueDoorSwitch;
  const Vec3 scale = button.transform.scale;
  switchTween_.Kill();
  switchTween_ = ScaleTo(engine().tweens, button, {1, scale.y, scale.z}, 0.1);
  if (fx_charge->particles) fx_charge->particles->Stop();
  button.transform.euler = {0, 0, 0};
  pointerDownTime = 0;
  startTimer = false;
}

void room2::OpenDoor() {
  SaveData& s = save();
  gameManager->ShowAccentEffects("key");
  s.endingName = kTrueEnd;
  SaveRecord();
  engine().preferences.SetString(kClearKey, kClearValue);
  engine().preferences.Flush();
  gameManager->PauseEventSystems();

  if (doorLight_camera_SR->sprite) doorLight_camera_SR->sprite->color = {1, 1, 1, 0};
  doorLight1->SetActive(true);
  doorLight2->SetActive(true);
  doorLight_camera->SetActive(true);
  if (mainCtrl_room2->BtnBackObject) mainCtrl_room2->BtnBackObject->SetActive(false);
  fx_powa_obj->transform.position = {-8.3f, -6.4f, 0};

  TweenManager& tweens = engine().tweens;
  GameObject& camera = *engine().MainCamera();
  const Vec3 light1 = doorLight1->transform.scale;
  const Vec3 light2 = doorLight2->transform.scale;
  doorTween_.Kill();
  doorTween_ = tweens.Sequence();
  doorTween_
      .InsertCallback(1.0,
                      [this] {
                        fx_powa_obj->SetActive(true);
                        if (fx_powa_ps) fx_powa_ps->Play();
                        PlaySound(event_powa);
                      })
      .Insert(1.0, MoveTo(tweens, camera, {-5.5f, -6.4f, 0}, 1.8))
      .Insert(1.0, RotateTo(tweens, camera, kFacingDoor, 1.8))
      .InsertCallback(7.6, [this] { fx_light->SetActive(true); })
      .Insert(7.6, MoveYTo(tweens, *door_true, -4.66f, 5.0))
      .Insert(7.6, ScaleTo(tweens, *doorLight1, {1, light1.y, light1.z}, 2.5))
      .Insert(10.1, ScaleTo(tweens, *doorLight2, {1, light2.y, light2.z}, 2.5))
      .Insert(7.6, SpriteColorTo(tweens, *doorLight_camera_SR, {1, 1, 1, 1}, 2.8))
      .InsertCallback(12.6, [this] { gameManager->GoToMovie3(); })
      .Link(&object());
}

void room2::OnClickWaterSymbols() {
  if (At() == "door_front" && !save().flagShion) {
    mainCtrl_room2->MoveCameraPosition("blockZoom");
    return;
  }
  gameManager->DisplayMessage("水の中に模様が見える", "Symbols shimmer under the water.");
}

void room2::OnClickTrueDoor() {
  if (At() == "trueDoor") {
    mainCtrl_room2->MoveCameraPosition("trueDoor_zoom");
    return;
  }
  gameManager->DisplayMessage("水の底に扉が見える", "There's a door at the bottom of the pool.");
}

void room2::OnClickHach() {
  if (mainCtrl_room2->isDragging) return;
  gameManager->DisplayMessage("もう戻る事はできない", "You can't go back.");
}

}  // namespace paw
