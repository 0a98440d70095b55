// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace paw {

// The one frame clock. Game logic reads time only from here: in headless runs it steps a
// fixed 1/60 s, in the window it steps by the measured frame time.
struct Clock {
  double deltaTime = 0;  // scaled seconds of this frame
  double unscaledDeltaTime = 0;
  double time = 0;                  // scaled seconds since start
  double realtimeSinceStartup = 0;  // unscaled seconds since start
  double timeScale = 1;
  long frameCount = 0;

  void Advance(double dt) {
    unscaledDeltaTime = dt;
    deltaTime = dt * timeScale;
    time += deltaTime;
    realtimeSinceStartup += dt;
    ++frameCount;
  }
};

}  // namespace paw
