// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D view's scale under "auto", fed simulated frame times: a frame's cost is mostly the
// pixels shaded (the scale squared) and a little that does not shrink with them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "frontend/view_scale.h"

namespace paw::window {
namespace {

// A machine whose frame at full scale takes `fullMs(frame)`, with a deterministic jitter of
// up to `jitter` of it either way.
// Below full scale, the pass that enlarges the picture adds `upscaleMs`.
struct Machine {
  std::function<double(int)> fullMs;
  double jitter = 0;
  double upscaleMs = 0;
  double At(int frame, float scale) const {
    const double shaded = 0.07 + 0.93 * scale * scale;
    const double wobble = std::sin(frame * 12.9898) * 43758.5453;
    const double noise = (wobble - std::floor(wobble)) * 2 - 1;
    return (fullMs(frame) * shaded + (scale < 1 ? upscaleMs : 0)) * (1 + jitter * noise);
  }
};

struct Outcome {
  float scale;
  int changes;
  double slowShare;  // of the frames after the first ten seconds
};

Outcome Play(const Machine& machine, int frames) {
  ViewScaleGovernor governor;
  float scale = governor.scale();
  int slow = 0;
  for (int i = 0; i < frames; ++i) {
    const double ms = machine.At(i, scale);
    if (i >= 600 && ms > ViewScaleGovernor::kBudgetMs) ++slow;
    scale = governor.Frame(ms);
  }
  return {scale, governor.changes(), static_cast<double>(slow) / (frames - 600)};
}

TEST(ViewScaleGovernor, SettlesOnTheLargestScaleThatHoldsAndStaysThere) {
  const auto steady = [](double ms) { return [ms](int) { return ms; }; };
  struct Case {
    const char* why;
    Machine machine;
    float scale;
    int mostChanges;
  };
  const Case cases[] = {
      {"a fast machine keeps full scale", {steady(8), 0.1}, 1.0f, 0},
      {"just over the margin at full scale", {steady(15), 0.05}, 0.85f, 1},
      {"a fifth too slow", {steady(20), 0.1}, 0.75f, 2},
      {"far too slow: the smallest scale", {steady(60), 0.1}, 0.5f, 3},
      // Every hundredth frame is a long hitch (a texture made, the disk): no reason to step.
      {"hitches alone", {[](int i) { return i % 100 == 0 ? 80.0 : 8.0; }, 0}, 1.0f, 0},
      // On the edge of stepping up, with frames wobbling by a quarter either way.
      {"on the edge, noisy", {steady(14.6), 0.25}, 0.85f, 8},
      {"the load lifts after a minute",
       {[](int i) { return i < 3600 ? 30.0 : 8.0; }, 0.1},
       1.0f,
       6},
      // Another program's work coming and going every ten seconds: each step up undone waits
      // twice as long, until the scale stays where the heavy times hold.
      {"a load that comes and goes",
       {[](int i) { return i / 600 % 2 ? 24.0 : 10.0; }, 0.1},
       0.5f,
       12},
      // A software GL enlarges the picture at the cost of a full-screen pass.
      {"the enlarging pass costs less than the pixels save", {steady(16), 0.1, 5}, 0.5f, 3},
      {"it costs what they save: full scale", {steady(16), 0.1, 12}, 1.0f, 4},
      {"the load comes after a minute",
       {[](int i) { return i < 3600 ? 8.0 : 30.0; }, 0.1},
       0.5f,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Outcome run = Play(c.machine, 36000);  // ten minutes of drawing
    EXPECT_FLOAT_EQ(run.scale, c.scale);
    EXPECT_LE(run.changes, c.mostChanges);
  }
}

TEST(ViewScaleGovernor, HoldsSixtyFramesASecondOnceSettled) {
  for (const double fullMs : {12.0, 16.0, 20.0, 28.0, 40.0}) {
    SCOPED_TRACE(fullMs);
    const Outcome run = Play({[fullMs](int) { return fullMs; }, 0.2}, 36000);
    EXPECT_LT(run.slowShare, 0.01) << "frames over 16.7 ms at scale " << run.scale;
  }
}

// Stepping down takes frames at each scale passed on the way: over the first ten seconds, no
// more than one frame in twenty may miss the budget, even where the scales between are slower
// than full scale (a software GL's enlarging pass costs more than their pixels save).
TEST(ViewScaleGovernor, StepsDownBeforeTheSlowFramesShow) {
  struct Case {
    double fullMs;
    double upscaleMs;
  };
  for (const Case c :
       {Case{16.8, 0}, Case{16.8, 8}, Case{20, 5}, Case{20, 8}, Case{30, 0}, Case{30, 5}}) {
    SCOPED_TRACE(std::to_string(c.fullMs) + " ms, enlarging " + std::to_string(c.upscaleMs));
    const Machine machine{[c](int) { return c.fullMs; }, 0.1, c.upscaleMs};
    ViewScaleGovernor governor;
    float scale = governor.scale();
    int over = 0;
    for (int i = 0; i < 600; ++i) {
      const double ms = machine.At(i, scale);
      over += ms > ViewScaleGovernor::kBudgetMs;
      scale = governor.Frame(ms);
    }
    EXPECT_LT(over, 30) << "frames over 16.7 ms, ending at scale " << scale;
  }
}

TEST(ViewQuality, ReadsThePreferenceWord) {
  EXPECT_EQ(ParseViewQuality("high"), ViewQuality::High);
  EXPECT_EQ(ParseViewQuality("low"), ViewQuality::Low);
  for (const char* word : {"auto", "", "HIGH", "ultra"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(ParseViewQuality(word), ViewQuality::Auto);
  }
}

}  // namespace
}  // namespace paw::window
