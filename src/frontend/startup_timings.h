// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How long the window took to start, for `--timings`: read from the process's own clock in
// the front end only; the game's logic runs on its frame clock and never sees these.

#include <string>

namespace paw::window {

// Milliseconds since the process started (taken while the program is being loaded).
double MsSinceLaunch();

// The process's resident memory now and at its peak, in MiB (0 when unknown).
struct ResidentMemory {
  double nowMiB = 0;
  double peakMiB = 0;
};
ResidentMemory ReadResidentMemory();

// Logs start-up phases when switched on: each line says what finished and when.
class StartupTimings {
 public:
  explicit StartupTimings(bool on) : on_(on) {}
  bool on() const { return on_; }
  // "timings: WHAT at N ms (+M ms)".
  void Phase(const std::string& what);
  // The first frame drawn, once, with what it spent its time on.
  void FirstFrame(const std::string& detail);

 private:
  bool on_ = false;
  bool drewFirst_ = false;
  double last_ = 0;
};

}  // namespace paw::window
