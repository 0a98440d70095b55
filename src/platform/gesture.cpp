// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gesture.h"

#include <cmath>

namespace paw {

std::string_view ClassifyGesture(Vec2 move, float threshold) {
  const float ax = std::abs(move.x);
  const float ay = std::abs(move.y);
  if (ax > ay) {
    if (move.x > threshold) return "right";
    if (move.x < -threshold) return "left";
    return "";
  }
  if (ay > ax) {
    if (move.y > threshold) return "up";
    if (move.y < -threshold) return "down";
    return "";
  }
  return "touch";
}

bool PastSwipeThreshold(Vec2 move) {
  return std::abs(move.x) > kSwipeThreshold || std::abs(move.y) > kSwipeThreshold;
}

}  // namespace paw
