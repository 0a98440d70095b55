#include "platform/input.h"

namespace paw {

void Input::QueuePointerDown(Vec2 position, int finger) {
  queue_.push_back({Event::Down, position, finger});
}
void Input::QueuePointerMove(Vec2 position, int finger) {
  queue_.push_back({Event::Move, position, finger});
}
void Input::QueuePointerUp(Vec2 position, int finger) {
  queue_.push_back({Event::Up, position, finger});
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
        break;
      case Event::Move:
        if (down_ && tracked) position_ = e.position;
        if (!down_) position_ = e.position;
        break;
      case Event::Up:
        if (!down_ || !tracked) break;
        down_ = false;
        released_ = true;
        finger_ = -1;
        position_ = e.position;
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
