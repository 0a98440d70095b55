// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/view_scale.h"

#include <algorithm>
#include <bit>

namespace paw::window {

ViewQuality ParseViewQuality(std::string_view word) {
  if (word == "high") return ViewQuality::High;
  if (word == "low") return ViewQuality::Low;
  return ViewQuality::Auto;
}

float ViewScaleGovernor::Frame(double ms) {
  recentSlow_ = (recentSlow_ << 1) | (ms > kSlowMs ? 1u : 0u);
  recentSlow_ &= (1u << kRecent) - 1;
  // Quick to follow, so that a load that has just come is seen at the scale it came at.
  double& here = levelMs_[level_];
  here = framesHere_++ == 0 ? ms : here + (ms - here) / 4;
  if (framesHere_ == kRecent) {
    // Drawing smaller costs a pass to enlarge the picture (on a software GL about a full-screen
    // pass): a larger scale that drew no slower than this one is better, and the scales below
    // it are not worth going down to again.
    for (size_t up = 0; up < level_; ++up) {
      if (levelMs_[up] > 0 && levelMs_[up] <= here * 1.05) {
        lowest_ = up;
        StepTo(up);
        return scale();
      }
    }
  }
  // A step up that held for a long while is proven: a later slow run is the machine's load
  // changing for good, not the step.
  if (steppedUp_ && ++sinceStep_ >= std::max(kProvenRun, roomyNeeded_[level_])) steppedUp_ = false;
  if (level_ < lowest_ && std::popcount(recentSlow_) >= kSlowOfRecent) {
    // A step up that could not hold is tried again only after twice the run.
    if (steppedUp_) roomyNeeded_[level_] = std::min(roomyNeeded_[level_] * 2, kLongestRoomyRun);
    StepTo(level_ + 1);
    return scale();
  }
  if (level_ == 0) return scale();
  // The cost is the pixels shaded: the larger scale's frame, foreseen from this one's.
  const double grow = static_cast<double>(kScales[level_ - 1]) / kScales[level_];
  roomy_ = ms * grow * grow <= kRoomMs ? roomy_ + 1 : 0;
  if (roomy_ >= roomyNeeded_[level_ - 1]) {
    StepTo(level_ - 1);
    steppedUp_ = true;
  }
  return scale();
}

void ViewScaleGovernor::StepTo(size_t level) {
  steppedUp_ = false;
  level_ = level;
  recentSlow_ = 0;
  sinceStep_ = 0;
  framesHere_ = 0;
  roomy_ = 0;
  ++changes_;
}

}  // namespace paw::window
