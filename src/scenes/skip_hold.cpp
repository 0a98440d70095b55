// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/skip_hold.h"

#include <cmath>
#include <numbers>

#include "platform/engine.h"

namespace paw {
namespace {

// Times a held press and turns it into one call of the skip callback, with lit marks as progress.
// Start must run first: it stores the owner and decides from the stored flag whether Update does
// anything. Finish stores that flag, which enables the skip on a later viewing.
constexpr const char* kWatched = "1";
// A press shorter than this shows no ring, so a stray tap does not flash one.
constexpr double kShowAfter = 0.12;

}  // namespace

std::string SkipHold::WatchedKey(const std::string& scene) { return "watched_" + scene; }

void SkipHold::Start(Controller& owner, GameObject* ring, std::string scene,
                     std::function<void()> skip) {
  owner_ = &owner;
  ring_ = ring;
  scene_ = std::move(scene);
  skip_ = std::move(skip);
  // A first viewing has no stored flag, so enabled_ stays false and Update returns at once.
  enabled_ = ring_ && owner.engine().preferences.GetString(WatchedKey(scene_)) == kWatched;
  if (!ring_) return;
  ring_->SetActive(false);
  GameObject* mark = ring_->Child("Mark");
  // The ring is already hidden here, so a first viewing shows none of it. Without a "Mark" child
  // marks_ stays empty, yet a full hold still skips.
  if (!enabled_ || !mark) return;
  // Clockwise from the top, each mark pointing away from the centre.
  marks_.push_back(mark);
  for (int i = 1; i < kMarks; ++i) marks_.push_back(&ring_->AddChild(mark->Clone()));
  for (int i = 0; i < kMarks; ++i) {
    // With 24 marks the step is 15 degrees: mark 0 stands at 90 (the top) unrotated, mark 6 at 0
    // (the right) turned by -90.
    const float degrees = 90 - 360.0f * static_cast<float>(i) / kMarks;
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    marks_[i]->transform.position = {kRadius * std::cos(radians), kRadius * std::sin(radians), 0};
    marks_[i]->transform.euler = {0, 0, degrees - 90};
  }
}

void SkipHold::Update() {
  if (!enabled_ || skipped_) return;
  const Input& input = owner_->engine().input;
  if (input.pressedThisFrame()) {
    holding_ = true;
    held_ = 0;
    // The ring is placed relative to the screen's centre: on an 800 by 600 screen a press at (500,
    // 300) puts it at (100, 0).
    const Vec2 centre = owner_->engine().screen() * 0.5f;
    ring_->transform.position = {input.position().x - centre.x, input.position().y - centre.y, 0};
  }
  // holding_ is set only by a press that begins here, so one carried over from the previous scene
  // does not fill the ring.
  if (!holding_ || !input.held()) {
    holding_ = false;
    ring_->SetActive(false);
    return;
  }
  held_ += owner_->engine().clock.deltaTime;
  // Sixty frames of 1/60 s make a full second, whatever rounding says.
  if (held_ >= kHoldSeconds - 1e-9) {
    // Set before the callback runs, so no later frame can call it again.
    skipped_ = true;
    Show(kMarks);
    skip_();
    return;
  }
  // The cast rounds down: 0.5 s held lights 12 of the 24 marks.
  if (held_ >= kShowAfter) Show(static_cast<int>(held_ / kHoldSeconds * kMarks));
}

void SkipHold::Show(int lit) {
  ring_->SetActive(true);
  for (int i = 0; i < static_cast<int>(marks_.size()); ++i) marks_[i]->SetActive(i < lit);
}

void SkipHold::MarkWatched() {
  Preferences& preferences = owner_->engine().preferences;
  if (preferences.GetString(WatchedKey(scene_)) == kWatched) return;
  preferences.SetString(WatchedKey(scene_), kWatched);
  preferences.Flush();
}

void SkipHold::Finish(const std::string& nextScene) {
  if (finished_) return;
  finished_ = true;
  MarkWatched();
  owner_->engine().LoadScene(nextScene);
}

}  // namespace paw
