// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Easing curves for tweens: each maps linear progress in [0, 1] to eased progress, exactly 0
// at the start and 1 at the end; back and elastic curves overshoot in between.

#include <optional>
#include <string_view>

namespace paw {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

// The ease a step uses when it names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress `t`; t outside [0, 1] is clamped.
float EvaluateEase(Ease ease, float t);

// The ease a scene file names ("linear", "outQuad", "inOutBack", ...); nullopt when unknown.
std::optional<Ease> EaseFromName(std::string_view name);

// The scene-file name of an ease (the inverse of EaseFromName).
std::string_view EaseName(Ease ease);

}  // namespace paw
