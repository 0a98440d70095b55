// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/controller.h"
#include "platform/engine.h"

namespace paw {

// How the application was asked to run.
struct AppOptions {
  bool headless = false;
  std::string script;      // play script file, "-" for standard input
  std::string dataDir;     // "" for the per-user default
  std::string systemLang;  // "" for the environment's
  uint64_t seed = 0;
  std::string window;  // WIDTHxHEIGHT; "" for the size the window had last, else 540x960
  std::string multisample = "auto";  // auto, on or off
  bool fullscreen = false;
  std::string font;
  std::string contentDir;  // "" to find the content beside the binary
  bool verbose = false;    // log the per-touch detail lines too
  bool timings = false;    // log start-up phases, the first frame's time and each scene's memory
  std::string rawTapsOut;  // window scripts: write the script again with raw pointer taps
  bool noFrames = false;   // window scripts: draw only for screenshots and measures
};

// Where the game's content lies: `requested` when given, else the installed tree beside the
// binary (e.g. PREFIX/share/pawescape/content for PREFIX/bin/pawescape), else, for the build
// tree's binary only, the source tree's. An empty result means none of them holds the content.
std::filesystem::path FindContentDir(const std::string& requested);

// The engine with every game controller registered, the data directory prepared and the
// title loaded; nullptr (after a clear message on standard error) when the game cannot start.
class App {
 public:
  static std::unique_ptr<App> Boot(const AppOptions& options, bool headless);
  Engine& engine() { return *engine_; }

 private:
  ControllerRegistry registry_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace paw
