// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gesture.h"

#include <cmath>
#include <iterator>

namespace paw {

// Turns pointer moves into gestures and spellings into Swipe values; the name lookup relies on
// kSwipeNames following the enum order, since a table index is cast straight to a Swipe.
std::optional<Swipe> SwipeNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kSwipeNames); ++i) {
    if (kSwipeNames[i] == name) return static_cast<Swipe>(i);
  }
  return std::nullopt;
}

Swipe ClassifyGesture(Vec2 move, float threshold) {
  const float ax = std::abs(move.x);
  const float ay = std::abs(move.y);
  if (ax > ay) {
    if (move.x > threshold) return Swipe::Right;
    if (move.x < -threshold) return Swipe::Left;
    return Swipe::None;
  }
  if (ay > ax) {
    if (move.y > threshold) return Swipe::Up;
    if (move.y < -threshold) return Swipe::Down;
    return Swipe::None;
  }
  // Only equal axes get here, so (50, 50) is a touch whatever the threshold.
  return Swipe::Touch;
}

bool PastSwipeThreshold(Vec2 move) {
  return std::abs(move.x) > kSwipeThreshold || std::abs(move.y) > kSwipeThreshold;
}

}  // namespace paw
