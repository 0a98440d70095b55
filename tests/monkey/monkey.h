// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The monkey: random raw taps, drags, long presses and keys played into the real game from a
// saved record, with the game's invariants checked after every frame and every event.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace paw {
class Engine;
}

namespace paw::monkey {

// Where chapters stand in the order of play: the hatch's chapter (999) comes after the last of
// room 1 and before the first of room 2.
double ChapterRank(int chapter);

// What the monkey checks of a running game. Each check returns "" when it holds, else what
// went wrong, in one line.
class Watch {
 public:
  // Input held this long without a break is held for good.
  static constexpr int kMaxHeldFrames = 60 * 60;

  explicit Watch(Engine& engine) : engine_(engine) {}

  // After every frame: the camera's pose is finite, and input is not held past the bound.
  std::string AfterFrame();
  // After every event, once the finger is up again: the pointer is released, the chapter has
  // not gone back (the title alone may start a new record), every member is in its set.
  std::string AfterEvent();
  // Once the game has come to rest: no item shows in the bar while the record has it placed,
  // lying where it was found, or spent.
  std::string WhenSettled();

 private:
  Engine& engine_;
  int heldFrames_ = 0;
  double chapterRank_ = -1;
};

// One start of the monkey: a saved record, a seed and a number of events.
struct Start {
  std::filesystem::path save;
  uint64_t seed = 0;
  int events = 0;
};

// How a start ended.
struct Outcome {
  std::string failure;           // "" when every check held
  int event = -1;                // the event it failed at
  int events = 0;                // events played
  long long frames = 0;          // frames played
  std::string script;            // the play script that replays the start, from the title
  std::set<std::string> scenes;  // every scene the start reached
  int chapterSteps = 0;          // how often the chapter moved on
};

// Plays one start in a fresh data directory under `work`: the title, the record's scene, then
// `start.events` random events. `progress` (when set) is told each event's index before it is
// played, with the script so far, so that a sanitizer's death can name where it happened.
Outcome Play(const Start& start, const std::filesystem::path& work,
             const std::function<void(int event, const std::string& script)>& progress = {});

// The lines of one random event, as the play scripts write raw input (every sequence ends with
// the finger up). Exposed for the tests; `engine` gives the screen and what may be aimed at.
std::vector<std::string> RandomEvent(Engine& engine, std::mt19937_64& random);

}  // namespace paw::monkey
