#pragma once

// Where the clue pictures put what they say, in their own pixels (origin bottom left, y up).
// The painters lay their marks out through these, and a test reads the painted pixels at the
// same places to solve each lock with what the picture shows.

#include "frontend/raster.h"

namespace paw::window::clues {

// "clue_memo_grid" (512 x 512): the shelf's button panel, one cell per button; the cells to
// press carry a paw on pink. Rows count from the top, columns from the left.
Vec2 MemoGridCell(int row, int column);
inline constexpr float kMemoGridCellHalf = 48;

}  // namespace paw::window::clues
