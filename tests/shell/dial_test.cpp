// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dial.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/world.h"

namespace paw {
namespace {

// The kinds of wheel the locks have: ten digits counted backwards, eight marks, and a slider
// of three heights that rests in the middle.
constexpr Dial kDigits{.stops = 10, .perStop = -36, .axis = Dial::Axis::Z};
constexpr Dial kMarks{.stops = 8, .perStop = 45, .axis = Dial::Axis::Y};
constexpr Dial kSlider{.stops = 3,
                       .perStop = 0.027,
                       .axis = Dial::Axis::Y,
                       .motion = Dial::Motion::Slide,
                       .origin = -0.017,
                       .wraps = false,
                       .rest = 1};

TEST(DialTest, StepsComeRoundOrStopAtTheEndsFromAnyRecordValue) {
  struct Case {
    const char* why;
    const Dial& dial;
    int from;
    int steps;
    int want;
  };
  const std::vector<Case> cases = {
      {"a digit on", kDigits, 4, 1, 5},
      {"a digit back", kDigits, 4, -1, 3},
      {"past 9 comes 0", kDigits, 9, 1, 0},
      {"before 0 comes 9", kDigits, 0, -1, 9},
      {"past the last mark comes the first", kMarks, 7, 1, 0},
      {"before the first mark comes the last", kMarks, 0, -1, 7},
      {"a slider up", kSlider, 1, 1, 2},
      {"a slider stays at the top", kSlider, 2, 1, 2},
      {"a slider stays at the bottom", kSlider, 0, -1, 0},
      // Values no wheel has step on from where the wheel stands for them: its rest.
      {"INT_MAX, on", kDigits, INT_MAX, 1, 1},
      {"INT_MIN, back", kDigits, INT_MIN, -1, 9},
      {"-1, on", kDigits, -1, 1, 1},
      {"10, back", kDigits, 10, -1, 9},
      {"8 marks, on", kMarks, 8, 1, 1},
      {"INT_MIN marks, back", kMarks, INT_MIN, -1, 7},
      {"slider INT_MAX, down", kSlider, INT_MAX, -1, 0},
      {"slider -1, up", kSlider, -1, 1, 2},
      {"slider 3, up", kSlider, 3, 1, 2},
      {"slider INT_MIN, down", kSlider, INT_MIN, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.dial.Step(c.from, c.steps), c.want);
  }
}

TEST(DialTest, ReadsTheSolutionAsTheWheelsShowIt) {
  constexpr std::array<int, 5> kSolution{0, 1, 2, 1, 2};
  struct Case {
    const char* why;
    std::array<int, 5> record;
    bool solved;
  };
  const std::vector<Case> cases = {
      {"every wheel right", {0, 1, 2, 1, 2}, true},
      {"the last wheel one off", {0, 1, 2, 1, 1}, false},
      {"the first wheel one off", {1, 1, 2, 1, 2}, false},
      // A value no slider has stands at rest, in the middle: that is what the player sees.
      {"INT_MAX where the middle is wanted", {0, INT_MAX, 2, 1, 2}, true},
      {"-1 where the bottom is wanted", {-1, 1, 2, 1, 2}, false},
      {"3 where the top is wanted", {0, 1, 3, 1, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(kSlider.Reads(c.record, kSolution), c.solved);
  }
  static_assert(kSlider.CanShow(kSolution));
  static_assert(!kDigits.CanShow(std::array<int, 3>{9, 10, 0}));
  static_assert(!kMarks.CanShow(std::array<int, 2>{-1, 0}));
}

class DialWheelTest : public ::testing::Test {
 protected:
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) tweens.Update(1.0 / 60, 1.0 / 60);
  }

  Random random{3};
  TweenManager tweens{random};
  World world;
  GameObject& wheel = world.CreateRoot("wheel");
  Tween move;
};

// A wheel is posed about its own axis only; a slider moves only along its axis, keeping its
// place across the lock; a record value out of range poses it at rest, never far off.
TEST_F(DialWheelTest, PlacesAWheelAboutItsAxisAndASliderAlongIt) {
  struct Case {
    const char* why;
    const Dial& dial;
    int stop;
    Vec3 euler;
    Vec3 position;
  };
  const std::vector<Case> cases = {
      {"digit 9", kDigits, 9, {0, 0, -324}, {0.5f, 0.25f, 2}},
      {"digit INT_MAX, at rest", kDigits, INT_MAX, {0, 0, 0}, {0.5f, 0.25f, 2}},
      {"mark 3", kMarks, 3, {0, 135, 0}, {0.5f, 0.25f, 2}},
      {"slider low", kSlider, 0, {5, 6, 7}, {0.5f, -0.017f, 2}},
      {"slider middle", kSlider, 1, {5, 6, 7}, {0.5f, 0.01f, 2}},
      {"slider high", kSlider, 2, {5, 6, 7}, {0.5f, 0.037f, 2}},
      {"slider INT_MIN, at rest", kSlider, INT_MIN, {5, 6, 7}, {0.5f, 0.01f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    wheel.transform.euler = {5, 6, 7};
    wheel.transform.position = {0.5f, 0.25f, 2};
    c.dial.Place(wheel, c.stop);
    EXPECT_EQ(wheel.transform.euler, c.euler);
    EXPECT_EQ(wheel.transform.position, c.position);
  }
}

// A turn stores the new stop and moves the wheel there, the previous move giving way; a
// slider pushed at its end neither moves nor cuts short the move it is making.
TEST_F(DialWheelTest, TurnsStoreTheStopAndMoveTheWheelThere) {
  int digit = 0;
  kDigits.Place(wheel, digit);
  EXPECT_TRUE(kDigits.Turn(tweens, digit, -1, wheel, move, 0.4));
  Seconds(0.2);
  EXPECT_TRUE(kDigits.Turn(tweens, digit, -1, wheel, move, 0.4));
  EXPECT_EQ(digit, 8);
  Seconds(0.5);
  EXPECT_NEAR(Repeat360(wheel.transform.euler.z), Repeat360(kDigits.ValueAt(8)), 1e-3f);

  int height = 1;
  kSlider.Place(wheel, height);
  EXPECT_TRUE(kSlider.Turn(tweens, height, 1, wheel, move, 0.4));
  Seconds(0.2);
  const float halfway = wheel.transform.position.y;
  EXPECT_FALSE(kSlider.Turn(tweens, height, 1, wheel, move, 0.4)) << "moved past the top";
  EXPECT_EQ(height, 2);
  Seconds(0.2);
  EXPECT_GT(wheel.transform.position.y, halfway) << "the move under way was stopped";
  Seconds(0.1);
  EXPECT_FLOAT_EQ(wheel.transform.position.y, 0.037f);
}

}  // namespace
}  // namespace paw
