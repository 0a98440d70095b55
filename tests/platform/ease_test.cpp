// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace paw {
namespace {

// Pins down the easing curves from several sides: exact ends, sampled values, the symmetry inside
// a family, and how far a curve may leave the range 0 to 1. A last test turns names into curves
// and back. The tests share nothing but this table, which drives the end-point and round-trip
// tests. Its 22 entries are Linear plus seven families of three; nothing here compares it with the
// enum, so a new curve must be added by hand to be covered.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,       Ease::OutSine,    Ease::InOutSine,   Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,     Ease::InOutQuart, Ease::InBack,      Ease::OutBack,
    Ease::InOutBack,  Ease::InBounce,     Ease::OutBounce,  Ease::InOutBounce, Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic,
};

// Ends are exact, so a finished tween sits exactly on its target.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (const Ease e : kAll) {
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_EQ(EvaluateEase(e, 0), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1), 1.0f);
    // Time is clamped before it counts: -0.5 answers as 0 and 1.5 as 1, so a step that runs past a
    // tween's duration cannot carry the value beyond its end.
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
  }
}

TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float value;
  };
  // The values follow from the formulas. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125. OutBounce at 0.5
  // is 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625, and InBounce there is 1 minus that.
  // OutElastic at 0.3 is 1 - 2^-3 = 0.875.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1 - 0.70710678f},
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      // The back curve dips below 0 before rising: c3 t^3 - c1 t^2 at 0.5.
      {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
      // The bounce lands at 1 at the end of its first and second arcs.
      {Ease::OutBounce, 1 / 2.75f, 1},
      {Ease::OutBounce, 2 / 2.75f, 1},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      // Period 0.3: first crest at 0.15, back to 1 at 0.225, a trough at 0.3.
      {Ease::OutElastic, 0.15f, 1 + 0.35355339f},
      {Ease::OutElastic, 0.3f, 0.875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.value, 2e-6f);
  }
}

// Each out curve is its in curve turned around, and each in-out curve is point-symmetric.
TEST(EaseTest, FamiliesMirrorEachOther) {
  struct Family {
    Ease in, out, inOut;
  };
  const Family families[] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(std::string(EaseName(f.in)));
    EXPECT_NEAR(EvaluateEase(f.inOut, 0.5f), 0.5f, 1e-5f);
    for (float t = 0.05f; t < 1; t += 0.05f) {
      // For the quad family at t = 0.25, out gives 0.4375 and in at 0.75 gives 0.5625, which add
      // up to 1.
      EXPECT_NEAR(EvaluateEase(f.out, t), 1 - EvaluateEase(f.in, 1 - t), 1e-5f) << t;
      EXPECT_NEAR(EvaluateEase(f.inOut, t), 1 - EvaluateEase(f.inOut, 1 - t), 1e-5f) << t;
    }
  }
}

TEST(EaseTest, BackAndElasticOvershootOthersStayInRange) {
  float peakBack = 0;
  float peakElastic = 0;
  // The curve is flat around its crest, so steps of 0.001 come close enough to the true peak for
  // the tolerance below.
  for (float t = 0; t <= 1; t += 0.001f) {
    peakBack = std::max(peakBack, EvaluateEase(Ease::OutBack, t));
    peakElastic = std::max(peakElastic, EvaluateEase(Ease::OutElastic, t));
    for (const Ease e : {Ease::OutQuad, Ease::OutSine, Ease::OutCubic, Ease::OutQuart,
                         Ease::OutBounce, Ease::InOutSine}) {
      const float v = EvaluateEase(e, t);
      // No tolerance here: even a rounding error past either end would fail.
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
  }
  // The standard back curve overshoots by about 10%.
  EXPECT_NEAR(peakBack, 1.1f, 1e-3f);
  // The first crest, at t = 0.15, is about 1.354, so 1.3 leaves some slack.
  EXPECT_GT(peakElastic, 1.3f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (const Ease e : kAll) {
    EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
  }
  EXPECT_EQ(EaseFromName("outQuad"), Ease::OutQuad);
  EXPECT_EQ(EaseFromName("inOutElastic"), Ease::InOutElastic);
  // The look-up is exact: case, a prefix, a separator or a trailing space each make a name
  // unknown.
  for (const char* bad : {"", "OutQuad", "outquad", "easeOutQuad", "out-quad", "outQuad "}) {
    EXPECT_FALSE(EaseFromName(bad).has_value()) << bad;
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace paw
