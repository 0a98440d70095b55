// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How much of an object a finger can touch: the pixels of a frame where the object is the
// front-most thing drawn, no interface element covers it, and a raw touch reaches its
// handler through the real dispatcher; measured as the largest square of such pixels.

#include "frontend/renderer.h"
#include "platform/dispatcher.h"

namespace paw::window {

// A fingertip at a 540 x 960 window, in window pixels; it scales with the window.
inline constexpr float kFingertipAt540 = 24;

struct Footprint {
  int side = 0;        // the largest touchable square, window pixels (0: none)
  Vec2 center{0, 0};   // its centre on the reference canvas (y up)
  int fingertip = 24;  // a fingertip at this window size, window pixels
  int pixels = 0;      // every touchable pixel, window pixels
  bool Enough() const { return side >= fingertip; }
};

// The fingertip for a canvas `width` window pixels wide.
int FingertipFor(int width);

// Measures `target` (its subtree of drawables; for a tap target whose subtree draws nothing,
// whatever 3D surface lies inside its collider) in `frame`, a frame of the current world.
// Touches are resolved on the dispatcher's screen (the reference canvas).
Footprint MeasureFootprint(const IdFrame& frame, const GameObject& target,
                           const InputDispatcher& dispatcher);

}  // namespace paw::window
