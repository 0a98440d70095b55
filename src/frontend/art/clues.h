// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the clue pictures put what they say, in their own pixels (origin bottom left, y up).
// The painters lay their marks out through these, and a test reads the painted pixels at the
// same places to solve each lock with what the picture shows.

#include <string>
#include <vector>

#include "frontend/raster.h"

namespace paw::window::clues {

// A painted digit: its seven bars run along the edges and the middle of this box.
struct DigitBox {
  Vec2 center;
  Vec2 half;
};

// "clue_memo_grid" (512 x 512): the shelf's button panel over its doors, one cell per button;
// the cells to press carry a paw on pink. Rows count from the top, columns from the left.
Vec2 MemoGridCell(int row, int column);
inline constexpr float kMemoGridCellHalf = 40;

// "clue_memo_books" (512 x 512): the books stand on one shelf line; book i's spine is the
// column at `MemoBookX(i)`, as tall as the dial it stands for is high.
float MemoBookX(int book);
inline constexpr float kMemoShelfTop = 92;

// "tv_picture" (512 x 256): the dial switch's digits, left to right.
std::vector<DigitBox> TvPictureDigits();

// "clue_plate_paws" (512 x 512) and "ladder_plate_clean" (256 x 256): the paws to press, in
// order (the plate's reading order: clockwise from the top; the hollow's: rows from the top).
std::vector<DigitBox> PlatePawDigits();
std::vector<DigitBox> HollowPlateDigits();

// "clue_box_arrows" (720 x 500): the box's buttons in order, each an arrow of `size` pointing
// the way of its button.
struct Arrow {
  Vec2 center;
  float size;
};
std::vector<Arrow> BoxArrows();

// "pet_bed_name" (440 x 140): the letters of the dog's name, as laid out in strokes. Letters
// in strokes are no simple read for a test, so it takes them from here.
std::string BedNameLetters();

// "clue_keyDial" (640 x 320): box 1's key dial digits, left to right, beside the puzzle box
// with its bars as its first button raises them, each column of bars standing up from here.
std::vector<DigitBox> KeyDialDigits();
Vec2 KeyDialBarBase(int column);

// "clue_wallScratch" (640 x 320) and "clue_sekiban_full" (768 x 768): the exit door's two
// combinations, wheel by wheel.
std::vector<DigitBox> WallScratchDigits();
std::vector<DigitBox> TabletDigits();

// "clue_puzzleLock" (640 x 320): one panel per press, in order, each showing the puzzle box's
// three buttons left to right with the one to press lit.
Vec2 PuzzleLockButton(int press, int button);
int PuzzleLockPresses();

// "clue_rhythm" (640 x 300): one row per step, its lamps lit as many as the step counts, and
// at its end an arrow (let go) or a ring (hold on).
Vec2 RhythmLamp(int row, int lamp);
Vec2 RhythmMark(int row);
int RhythmRows();
inline constexpr int kRhythmLamps = 8;

}  // namespace paw::window::clues
