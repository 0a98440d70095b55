// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/puzzle_lock.h"

#include "audio/sound_manager.h"
#include "navigation/main_ctrl_room2.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"
#include "room2/boxes.h"
#include "room2/room2_words.h"
#include "room2/solutions.h"
#include "save/chapters.h"
#include "save/save_data.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

using namespace room2_words;
namespace answer = room2_solutions;

}  // namespace

// Lets the player set the puzzle box in the hollow of box 2 and enter a code on its buttons.
// OnClickParts places the item and empties value_puzzle; each release in PointerUpPuzzle then adds
// a digit or, on the confirm button, checks the whole entry. A correct entry with flag_box1Pass
// set turns the box from kLock to kClose and leaves the showing to Boxes. OnClickRemoveParts gives
// the item back only while box 2 is locked.
void PuzzleLock::Declare(Declarations& d) {
  d.Ref("puzzle_box2", puzzle_box2);
  d.Ref("puzzle_removeBtn", puzzle_removeBtn);
  d.Refs("puzzleBtn", puzzleBtn, 3);
}

void PuzzleLock::Start() {
  SaveData& s = save();
  puzzle_box2->SetActive(s.itemPuzzle == kUsed);
  puzzle_removeBtn->SetActive(false);
  // PointerUpPuzzle saves partial entries too, so a half-entered code is dropped here and does not
  // carry over into a new start.
  s.value_puzzle.clear();
}

void PuzzleLock::OnClickParts() {
  if (At() != Place::Box2) {
    view().MoveCameraPosition(Place::Box2);
    return;
  }
  SaveData& s = save();
  if (s.itemPuzzle == kUsed) {
    view().MoveCameraPosition(Place::Box2Zoom);
    return;
  }
  if (game().selectItem != Item::Puzzle) {
    // The hollow is outlined in the puzzle box's colour; a tap without it says what it is.
    game().DisplayMessage("何かをはめ込めそうなくぼみがある",
                          "Something could fit in this hollow.");
    return;
  }
  s.value_puzzle.clear();
  game().UsedItemAction_room2("puzzle");
  GameObject& puzzle = *puzzle_box2;
  // Starts above the hollow and drops from y 0.16 to 0.1123 in 0.4 s, with the click as it lands.
  puzzle.transform.position = {0, 0.16f, -0.154f};
  puzzle.SetActive(true);
  if (s.flag_room2_Box[2] == kLock) puzzle_removeBtn->SetActive(true);
  puzzleTween_.Kill();
  puzzleTween_ =
      MoveYTo(engine().tweens, puzzle, 0.1123f, 0.4).OnComplete([] { PlaySound(kacha); });
}

void PuzzleLock::OnClickRemoveParts() {
  SaveData& s = save();
  if (At() != Place::Box2 || s.itemPuzzle != kUsed || s.flag_room2_Box[2] != kLock) return;
  puzzleTween_.Kill();
  puzzle_box2->SetActive(false);
  puzzle_removeBtn->SetActive(false);
  // itemPuzzle still reads kUsed at this point, the word that the Box2 row of the pick-up rules
  // needs before it sets kGet.
  game().GetItemActions_room2("puzzle");
}

void PuzzleLock::PointerDownPuzzle(int num) {
  if (num < 0 || num > 2 || At() != Place::Box2Zoom || !puzzle_box2->activeSelf()) return;
  PlaySound(switch_00);
  GameObject& button = *puzzleBtn[num];
  const Vec3 scale = button.transform.scale;
  puzzleBtnTween_[num].Kill();
  // Only z changes, to a fixed 0.1 here and a fixed 1 on release, so quick presses that cut each
  // other short do not add up.
  puzzleBtnTween_[num] = ScaleTo(engine().tweens, button, {scale.x, scale.y, 0.1f}, 0.1);
}

void PuzzleLock::PointerUpPuzzle(int num) {
  // From the box, the set puzzle box's buttons bring its close-up.
  if (At() == Place::Box2) {
    view().MoveCameraPosition(Place::Box2Zoom);
    return;
  }
  if (num < 0 || num > 2 || At() != Place::Box2Zoom || !puzzle_box2->activeSelf()) return;
  GameObject& button = *puzzleBtn[num];
  const Vec3 scale = button.transform.scale;
  puzzleBtnTween_[num].Kill();
  puzzleBtnTween_[num] = ScaleTo(engine().tweens, button, {scale.x, scale.y, 1}, 0.1);
  SaveData& s = save();
  // Once the box is unlocked the buttons still move, but the entry is neither changed nor saved.
  if (s.flag_room2_Box[2] != kLock) return;
  if (num != answer::kPuzzleConfirm) {
    s.value_puzzle += answer::kPuzzleDigits[static_cast<size_t>(num)];
  } else if (s.value_puzzle == answer::kPuzzleEntry && s.flag_box1Pass) {
    game().ChangeGameChapter(chapter::kBox3Open);
    // Has to be set before the lid's turn comes, since SpringLid skips a box whose word is not
    // kClose.
    s.flag_room2_Box[2] = kClose;
    boxes_.ShowUnlocked(2, Place::Box2);
  } else {
    // Through a temporary: GCC 12 takes the in-place copy for an overlapping one.
    s.value_puzzle = std::string(answer::kPuzzleRestart);
  }
  // Serves all three branches; the unlock relies on it as well, because ShowUnlocked does not
  // save.
  SaveRecord();
}

}  // namespace paw
