#pragma once

#include <string_view>

#include "platform/math.h"

namespace paw {

// The word a press-release pair makes, from the move between them (pixels, y upwards): the
// longer axis decides, and a move longer than `threshold` along it is "up", "down", "left"
// or "right". A move along neither axis more than the other (a release where the press
// was) is "touch". A shorter move gives "", which each caller reads its own way: the room's
// touch feedback keeps its previous word, a page swipe takes it as a touch.
std::string_view ClassifyGesture(Vec2 move, float threshold);

}  // namespace paw
