// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace paw {

namespace {

// Computes easing curves and translates between eases and their text names. EvaluateEase handles
// the two ends itself and passes only progress strictly between 0 and 1 to Evaluate, which works
// in double and picks the formula by ease. Bounce and elastic variants are mirrored or halved from
// one helper each. Both name lookups scan a single table, so the two directions cannot disagree.
// Nothing here keeps mutable state.
constexpr double kPi = std::numbers::pi;
// Overshoot of the back curves: about 10% past the target.
constexpr double kBack = 1.70158;
// Each half of the two-sided curve is scaled by 1/2, so the constant is raised to keep the
// overshoot near 10% of the full range.
constexpr double kBackInOut = kBack * 1.525;
// Elastic periods as a fraction of the duration; the two-sided curve swings more slowly.
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticInOutPeriod = 0.45;

double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// The rising half of an elastic curve: a sine under an exponential envelope, 1 at u = 0.
double ElasticIn(double u, double period) {
  // A quarter-period shift puts the sine at -1 when u = 0, which the leading minus turns into 1.
  const double s = period / 4;
  return -std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / period);
}

double Evaluate(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // Both halves meet at 0.5; t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
      return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic:
      return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart:
      return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    case Ease::InOutBack: {
      const double u = 2 * t;
      if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      const double v = u - 2;
      return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic:
      // Shifted so the curve peaks at t = 1. At t = 0 the envelope is still 2^-10, leaving about
      // -0.0005 instead of 0, hence the pinned ends in EvaluateEase.
      return ElasticIn(t - 1, kElasticPeriod);
    case Ease::OutElastic:
      return 1 - ElasticIn(-t, kElasticPeriod);
    case Ease::InOutElastic: {
      const double u = 2 * t - 1;
      if (u < 0) return ElasticIn(u, kElasticInOutPeriod) / 2;
      return 1 - ElasticIn(-u, kElasticInOutPeriod) / 2;
    }
  }
  // Reached only by a value outside the enumerators.
  return t;
}

// A new ease needs a row here as well as a case in Evaluate, and the array size must grow with it.
constexpr std::array<std::pair<std::string_view, Ease>, 22> kNames{{
    {"linear", Ease::Linear},           {"inSine", Ease::InSine},
    {"outSine", Ease::OutSine},         {"inOutSine", Ease::InOutSine},
    {"inQuad", Ease::InQuad},           {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad},     {"inCubic", Ease::InCubic},
    {"outCubic", Ease::OutCubic},       {"inOutCubic", Ease::InOutCubic},
    {"inQuart", Ease::InQuart},         {"outQuart", Ease::OutQuart},
    {"inOutQuart", Ease::InOutQuart},   {"inBack", Ease::InBack},
    {"outBack", Ease::OutBack},         {"inOutBack", Ease::InOutBack},
    {"inBounce", Ease::InBounce},       {"outBounce", Ease::OutBounce},
    {"inOutBounce", Ease::InOutBounce}, {"inElastic", Ease::InElastic},
    {"outElastic", Ease::OutElastic},   {"inOutElastic", Ease::InOutElastic},
}};

}  // namespace

// NaN fails the first comparison too and yields 0.
float EvaluateEase(Ease ease, float t) {
  // The ends are pinned so that a finished tween lands exactly on its target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return static_cast<float>(Evaluate(ease, t));
}

// The match is exact and case-sensitive.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [n, e] : kNames) {
    if (n == name) return e;
  }
  return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
  for (const auto& [n, e] : kNames) {
    if (e == ease) return n;
  }
  return "linear";
}

}  // namespace paw
