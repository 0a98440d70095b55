#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace paw {

class Engine;

// What the front end adds to the play driver.
struct PlayHooks {
  // Advances one frame (the headless loop: a fixed 1/60 s; the window also draws).
  std::function<void()> frame;
  // Writes what the player sees to a PNG file; empty when there is no window.
  std::function<bool(const std::string& file, std::string* error)> screenshot;
};

// Plays a script of commands against a running engine, one output line per command.
// Returns 0 when every command succeeded and every expectation held, 1 otherwise, 2 when
// the script cannot be parsed (nothing is run then).
int RunPlayScript(std::istream& script, Engine& engine, const PlayHooks& hooks, std::ostream& out,
                  std::ostream& err);

// The frame time of the headless loop.
inline constexpr double kHeadlessFrameTime = 1.0 / 60.0;

}  // namespace paw
