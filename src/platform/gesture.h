// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "platform/math.h"

namespace paw {

// How far a finger may move (pixels, on either axis alone) and still tap: past it the press
// is a swipe or a drag for every control, the room's look-around and the item zoom alike.
inline constexpr float kSwipeThreshold = 30;

// Whether a move goes past the swipe threshold on either axis.
bool PastSwipeThreshold(Vec2 move);

// The word a press-release pair makes, from the move between them (pixels, y upwards): the
// longer axis decides, and a move longer than `threshold` along it is "up", "down", "left"
// or "right". A move along neither axis more than the other (a release where the press
// was) is "touch". A shorter move gives "", which each caller reads its own way: the room's
// touch feedback keeps its previous word, a page swipe takes it as a touch.
std::string_view ClassifyGesture(Vec2 move, float threshold);

}  // namespace paw
