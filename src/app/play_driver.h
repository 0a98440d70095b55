// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/math.h"

namespace paw {

class Engine;
class GameObject;

// The largest square of an object that a finger can touch, as the window shows it now.
struct TouchSquare {
  int side = 0;        // window pixels; 0 when no pixel of it can be touched
  Vec2 center{0, 0};   // on the reference canvas (y up), where a tap aims
  int fingertip = 24;  // a fingertip at this window size, window pixels
  bool Enough() const { return side >= fingertip; }
};

// What the front end adds to the play driver.
struct PlayHooks {
  // Advances one frame (the headless loop: a fixed 1/60 s; the window also draws).
  std::function<void()> frame;
  // Writes what the player sees to a PNG file; empty when there is no window.
  std::function<bool(const std::string& file, std::string* error)> screenshot;
  // Measures what a finger can touch of an object; empty when there is no window.
  std::function<TouchSquare(const GameObject& object)> touchSquare;
  // When set (window mode), the script is played with every binding command (tap, tryTap,
  // press, release, swipe) turned into raw pointer commands aimed at what the screen shows,
  // and that script is written here; the first command that cannot be turned, or that fails,
  // ends it.
  std::ostream* rawTaps = nullptr;
};

// Plays a script of commands against a running engine, one output line per command.
// Returns 0 when every command succeeded and every expectation held, 1 otherwise, 2 when
// the script cannot be parsed (nothing is run then).
int RunPlayScript(std::istream& script, Engine& engine, const PlayHooks& hooks, std::ostream& out,
                  std::ostream& err);

// The frame time of the headless loop.
inline constexpr double kHeadlessFrameTime = 1.0 / 60.0;

}  // namespace paw
