// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/math.h"

namespace paw {

// The one pointer the game reads: the mouse, or the first touch. Backends queue raw events;
// BeginFrame applies them, so the state is constant during a frame. Positions are pixels of
// the reference screen, y upwards, origin bottom-left.
class Input {
 public:
  // Backend side. Non-finite positions are dropped; far-off ones are held to +-2^20 pixels.
  void QueuePointerDown(Vec2 position, int finger = 0);
  void QueuePointerMove(Vec2 position, int finger = 0);
  void QueuePointerUp(Vec2 position, int finger = 0);
  void QueueKeyDown();
  void BeginFrame();
  // Forgets a held pointer (a scene load or a lost window focus ends every press).
  void Reset();

  // Game side.
  bool pressedThisFrame() const { return pressed_; }
  bool held() const { return down_; }
  bool releasedThisFrame() const { return released_; }
  Vec2 position() const { return position_; }
  // Where the latest press went down, even when moves came after it in the same frame.
  Vec2 pressPosition() const { return pressPosition_; }
  // The farthest the pointer got from the press on each axis, since it went down: a finger
  // that moved away and came back within a frame still moved.
  Vec2 farthestFromPress() const { return farthest_; }
  int finger() const { return finger_; }
  // A key or a touch went down this frame.
  bool anyKeyDown() const { return anyKeyDown_; }
  bool multiTouchEnabled = true;

 private:
  struct Event {
    enum Kind { Down, Move, Up, Key } kind;
    Vec2 position;
    int finger;
    bool nowhere = false;  // a release reported at no usable position
  };
  std::vector<Event> queue_;
  bool down_ = false;
  bool pressed_ = false;
  bool released_ = false;
  bool anyKeyDown_ = false;
  Vec2 position_{0, 0};
  Vec2 pressPosition_{0, 0};
  Vec2 farthest_{0, 0};
  int finger_ = -1;
};

}  // namespace paw
