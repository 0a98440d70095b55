#pragma once

#include <string>

#include "platform/math.h"

namespace paw {

inline constexpr int kAlbumPages = 10;

// The page a swipe leads to: "right" goes back, "left" forward, both wrapping round the ten
// pages; any other word keeps the page.
int AlbumPageAfter(int page, const std::string& direction);

// The gesture word of a press-release pair where no touch manager reads it: the longer axis
// decides, and a move of 30 pixels or less is a plain "touch".
std::string SwipeWord(Vec2 from, Vec2 to);

}  // namespace paw
