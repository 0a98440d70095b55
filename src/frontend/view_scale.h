// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How finely the 3D view is drawn: a fixed scale for "high" and "low", and for "auto" one
// chosen from how long the frames actually drawn took.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace paw::window {

enum class ViewQuality { Auto, High, Low };
// The preference's word; anything else (or nothing) is "auto".
ViewQuality ParseViewQuality(std::string_view word);

// Chooses the 3D view's scale so that frames hold 60 fps with a margin. It is fed only the
// frames that were drawn, so a still scene is never redrawn to be measured. Slow frames make
// it step down soon; fast ones step it up only after a long run, and a step up that had to be
// undone waits twice as long the next time, so it settles instead of swinging. A step down
// that drew no faster than a larger scale did goes back to that scale and stays there or above.
class ViewScaleGovernor {
 public:
  static constexpr std::array<float, 4> kScales{1.0f, 0.85f, 0.75f, 0.5f};
  static constexpr double kBudgetMs = 1000.0 / 60.0;
  // Over this a frame leaves no margin for the rest of the frame (input, sound, the swap).
  static constexpr double kSlowMs = 0.8 * kBudgetMs;
  // A scale up is tried only when the frames would fit under this at the larger scale.
  static constexpr double kRoomMs = 0.65 * kBudgetMs;
  // Of the last kRecent frames, this many slow step down: a single hitch does not. Few, as
  // each scale passed on the way down shows its slow frames (and on a software GL the scales
  // between can be slower than full scale).
  static constexpr int kRecent = 8;
  static constexpr int kSlowOfRecent = 6;
  // Frames in a row with room to spare before stepping up (about four seconds of drawing).
  static constexpr int kRoomyRun = 240;
  static constexpr int kLongestRoomyRun = kRoomyRun * 64;
  // A step up that held this long (half a minute of drawing) is no longer doubted.
  static constexpr int kProvenRun = 1800;

  // The time the last drawn frame took, in milliseconds; returns the scale for the next.
  float Frame(double ms);
  float scale() const { return kScales[level_]; }
  // How many times the scale has changed.
  int changes() const { return changes_; }

 private:
  void StepTo(size_t level);

  size_t level_ = 0;
  uint32_t recentSlow_ = 0;  // one bit per recent frame, newest lowest
  int roomy_ = 0;            // frames in a row that would fit one scale up
  std::array<int, kScales.size()> roomyNeeded_{kRoomyRun, kRoomyRun, kRoomyRun, kRoomyRun};
  size_t lowest_ = kScales.size() - 1;            // the smallest scale still worth stepping down to
  std::array<double, kScales.size()> levelMs_{};  // the recent frame time at each, 0 unknown
  int framesHere_ = 0;                            // frames drawn since the last change
  bool steppedUp_ = false;                        // the last change was a step up, not yet proven
  int sinceStep_ = 0;
  int changes_ = 0;
};

}  // namespace paw::window
