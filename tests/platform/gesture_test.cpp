// SPDX-License-Identifier: GPL-3.0-or-later
// The gesture word of a press-release pair.

#include "platform/gesture.h"

#include <gtest/gtest.h>

#include <string>

namespace paw {
namespace {

TEST(GestureTest, TheLongerAxisPastTheThresholdNamesTheSwipe) {
  struct Case {
    Vec2 move;
    float threshold;
    const char* word;  // "" a move too short to count
  };
  const Case cases[] = {
      {{0, 0}, 30, "touch"},    {{31, 0}, 30, "right"}, {{30, 0}, 30, ""},  {{-31, 10}, 30, "left"},
      {{10, 31}, 30, "up"},     {{0, -31}, 30, "down"}, {{0, -30}, 30, ""}, {{40, 40}, 30, "touch"},
      {{-25, 25}, 30, "touch"}, {{12, 3}, 10, "right"}, {{12, 3}, 12, ""},  {{-3, -50}, 60, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.move.x) + "," + std::to_string(c.move.y) + " over " +
                 std::to_string(c.threshold));
    EXPECT_EQ(SwipeName(ClassifyGesture(c.move, c.threshold)), c.word);
  }
}

}  // namespace
}  // namespace paw
