// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input.h"

#include <algorithm>
#include <cmath>

namespace paw {

namespace {

// Far beyond any screen, and small enough that no difference of two positions overflows.
constexpr float kMaxCoordinate = 1 << 20;

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Vec2 Clamped(Vec2 p) {
  return {std::clamp(p.x, -kMaxCoordinate, kMaxCoordinate),
          std::clamp(p.y, -kMaxCoordinate, kMaxCoordinate)};
}

}  // namespace

// A position that is no number would spread into every angle computed from it: a press or a
// move there is dropped, and a release there happens where the pointer last was.
void Input::QueuePointerDown(Vec2 position, int finger) {
  if (Finite(position)) queue_.push_back({Event::Down, Clamped(position), finger});
}
void Input::QueuePointerMove(Vec2 position, int finger) {
  if (Finite(position)) queue_.push_back({Event::Move, Clamped(position), finger});
}
void Input::QueuePointerUp(Vec2 position, int finger) {
  queue_.push_back({Event::Up, Clamped(position), finger, !Finite(position)});
}
void Input::QueueKeyDown() { queue_.push_back({Event::Key, {}, 0}); }

void Input::BeginFrame() {
  pressed_ = false;
  released_ = false;
  anyKeyDown_ = false;
  for (const Event& e : queue_) {
    // With multi-touch off only the finger that went down first is followed; others are
    // ignored until it lifts. Even with it on, the game reads a single pointer.
    const bool tracked = finger_ < 0 || e.finger == finger_;
    switch (e.kind) {
      case Event::Down:
        anyKeyDown_ = true;
        if (down_ && (!tracked || !multiTouchEnabled)) break;
        down_ = true;
        pressed_ = true;
        finger_ = e.finger;
        position_ = e.position;
        pressPosition_ = e.position;
        farthest_ = {0, 0};
        break;
      case Event::Move:
        if (down_ && tracked) {
          position_ = e.position;
          farthest_ = glm::max(farthest_, glm::abs(position_ - pressPosition_));
        }
        if (!down_) position_ = e.position;
        break;
      case Event::Up:
        if (!down_ || !tracked) break;
        down_ = false;
        released_ = true;
        finger_ = -1;
        if (!e.nowhere) position_ = e.position;
        farthest_ = glm::max(farthest_, glm::abs(position_ - pressPosition_));
        break;
      case Event::Key:
        anyKeyDown_ = true;
        break;
    }
  }
  queue_.clear();
}

void Input::Reset() {
  queue_.clear();
  down_ = pressed_ = released_ = anyKeyDown_ = false;
  finger_ = -1;
}

}  // namespace paw
