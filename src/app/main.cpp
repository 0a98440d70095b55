// SPDX-License-Identifier: GPL-3.0-or-later
// pawescape: the game in a window, or headless under a play script.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/play_driver.h"
#include "platform/files.h"

#ifdef PAW_HAS_WINDOW
#include "frontend/gl_window.h"
#include "frontend/window_app.h"
#endif

namespace {

#ifdef PAW_HAS_WINDOW
// A constant besides the macro lets the option setup in main use plain conditionals that compile
// in both builds; only code that needs the window headers stays behind the preprocessor.
constexpr bool kHasWindow = true;
constexpr const char* kHowItRuns =
    "With no options the game opens in a window. --headless plays a script of\n"
    "commands without a window, at a fixed 60 frames per second of game time.\n";
#else
constexpr bool kHasWindow = false;
constexpr const char* kHowItRuns =
    "This build has no window front end: it plays scripts of commands (--script FILE),\n"
    "at a fixed 60 frames per second of game time.\n";
#endif

// The help's closing text; the manual page (pawescape.6) says the same at more length, and a
// test keeps the two from drifting apart.
constexpr const char* kScriptCommands =
    "Play scripts: one command per line; # starts a comment.\n"
    "  wait S | frames N                 run frames (S seconds = ceil(S*60) frames)\n"
    "  tap|tryTap BINDING [ARG]          tap the object bound to Class.Method [ARG]\n"
    "  press|release BINDING [ARG]       only the press, or only the release\n"
    "  swipe BINDING [ARG] up|down|left|right\n"
    "  drag X1 Y1 X2 Y2 [N]              raw pointer drag over N frames (default 30)\n"
    "  pointer down X Y | pointer move X Y | pointer up\n"
    "  state                             the game state as one line of JSON\n"
    "  expect KEY VALUE                  compare a state value (dotted path) with JSON\n"
    "  object PATH                       one scene object's pose as JSON\n"
    "  savefile                          the save file's bytes, or none\n"
    "  screenshot FILE                   PNG of the window (skipped when headless)\n"
    "  visible PATH                      the largest square of the object a finger can\n"
    "                                    touch (window only); fails under a fingertip\n"
    "                                    (24 px at 540x960, scaled with the window)\n"
    "  visible tap|press|swipe BINDING [ARG]  the same for the object that command touches\n"
    "  key NAME                          a desktop key: Escape, Left, Right, Up, Down, Ctrl+Q\n";
// Joined into the help only when kHasWindow is true, since these keys act on a window.
constexpr const char* kKeys =
    "Keys in the window: Escape the back button shown (else the menu), Left, Right, Up and\n"
    "Down look around, F11 fullscreen on and off, Ctrl+Q quits (progress is already saved).\n";
// Codes 0 and 1 come from RunPlayScript, and 2 from it or from main's own argument checks. Main
// picks 3, 4 and 5 itself, while 105, 109 and 114 are CLI11's own error codes, passed on by
// CLI11_PARSE. A changed return value below has to be changed here too.
constexpr const char* kExitStatus =
    "Exit status: 0 all passed, 1 a command or expectation failed, 2 unparsable script,\n"
    "3 the game cannot start, 4 no display (a window needs DISPLAY or WAYLAND_DISPLAY;\n"
    "SDL's offscreen and dummy drivers only when SDL_VIDEODRIVER names them), 5 the game\n"
    "is already running on the same data directory (window or headless); a refused command\n"
    "line: 109 an unknown option or argument, 105 a value out of range, 114 an option\n"
    "without its value.";

}  // namespace

// Parses the options, then takes one of two paths: headless plays a script against a booted App
// and returns the script's status, windowed hands the options to RunWindowed. Either path takes
// the data directory lock before the game starts, and checks that can fail cheaply come before the
// lock.
int main(int argc, char** argv) {
  // CLI11 holds references to these fields and writes them during the parse, so the struct has to
  // outlive cli. A field whose option is not given keeps its default.
  paw::AppOptions options;
  CLI::App cli{
      std::string("Paw Escape - a cozy 3D escape game.\n\n") + kHowItRuns +
      "Progress is saved in the data directory (default: " + paw::DefaultDataDir().string() + ")."};
  // Options that only mean something to the window; a build without one accepts them (scripts
  // pass them everywhere) but does not offer them.
  const std::string windowGroup = kHasWindow ? "Window" : "";
  cli.set_version_flag("--version", std::string("pawescape ") + PAW_VERSION);
  cli.add_flag("--headless", options.headless,
               "no window, no audio device, no GPU; needs --script");
  cli.add_option("--script", options.script, "play script to run (- reads standard input)");
  cli.add_option("--data-dir", options.dataDir, "directory of the save file and the preferences");
  cli.add_option("--system-lang", options.systemLang, "system language the game sees (ja or en)")
      ->check(CLI::IsMember({"ja", "en"}));
  // Checked on the text: the number conversion alone wraps "-1" and 2^64 round to a valid seed.
  const CLI::Validator seedRange(
      [](const std::string& text) -> std::string {
        uint64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Both tests are needed: "12x" converts without an error but stops at the x, while
        // 18446744073709551616 is consumed whole and reports out of range. Empty text and "-1"
        // fail as invalid, because from_chars takes no minus sign for an unsigned type. An empty
        // result tells CLI11 that the value passed.
        if (ec == std::errc() && end == text.data() + text.size()) return "";
        return "the seed must be a whole number from 0 to " +
               std::to_string(std::numeric_limits<uint64_t>::max());
      },
      "0..2^64-1");
  cli.add_option("--seed", options.seed, "seed of every random choice, 0 to 2^64-1 (default 0)")
      ->check(seedRange);
  cli.add_flag("--verbose", options.verbose,
               "also log the detail lines that come with every touch");
  cli.add_option("--window", options.window,
                 "window size WIDTHxHEIGHT (default: the size it had last time, at first 540x960)")
      ->group(windowGroup);
  // Both arms of the check are wrapped in CLI::Validator because the conditional operator needs
  // one common type, and IsMember and a lambda have none.
  cli.add_option("--multisample", options.multisample,
                 "smooth mesh edges: auto (on a real GPU only), on or off (default auto)")
      ->check(kHasWindow ? CLI::Validator(CLI::IsMember({"auto", "on", "off"}))
                         // A hidden option's errors carry no name: this check says it itself.
                         : CLI::Validator(
                               [](const std::string& value) {
                                 // A returned text is the error itself: "maybe" gives
                                 // "--multisample: maybe not in {auto,on,off}".
                                 return value == "auto" || value == "on" || value == "off"
                                            ? std::string()
                                            : "--multisample: " + value + " not in {auto,on,off}";
                               },
                               "{auto,on,off}"))
      ->group(windowGroup);
  cli.add_flag("--fullscreen", options.fullscreen, "start in fullscreen (F11 toggles it)")
      ->group(windowGroup);
  cli.add_flag("--timings", options.timings,
               "log how long start-up took, to the first frame drawn, and what each scene holds");
  cli.add_option("--content-dir", options.contentDir,
                 "directory of the game's content (default: found beside the binary)");
  cli.add_option("--raw-taps-out", options.rawTapsOut,
                 "with --script in a window: write the script again with every tap, press,\n"
                 "release and swipe turned into raw pointer commands aimed at what the screen\n"
                 "shows (turning the view first where needed); ends where there is nothing to\n"
                 "touch or a command fails")
      ->group(windowGroup);
  cli.add_flag("--no-frames", options.noFrames,
               "with --script in a window: draw only for screenshot and visible, not every frame")
      ->group(windowGroup);
  cli.add_option("--font", options.font,
                 "font file to draw text with (default: the game's own, else found by fontconfig)")
      ->group(windowGroup);
  cli.footer(std::string(kScriptCommands) + (kHasWindow ? kKeys : "") + kExitStatus);
  // The macro returns from main on a refused command line, and also after printing --help or
  // --version, so none of these touch the data directory. The option fields hold the user's values
  // only from here on.
  CLI11_PARSE(cli, argc, argv);

  // One copy of the game per data directory: a second would save over the first's progress.
  // Where no lock file can be made the game plays unlocked; saving there fails anyway.
  std::optional<paw::DirectoryLock> lock;
  // The lambda fills a lock that belongs to main, so the directory stays held until main returns,
  // not just until this call ends.
  const auto holdDataDir = [&] {
    const std::filesystem::path dir =
        options.dataDir.empty() ? paw::DefaultDataDir() : std::filesystem::path(options.dataDir);
    paw::EnsureDirectory(dir);
    std::string why;
    lock.emplace(paw::DirectoryLock::Acquire(dir, &why));
    // Only a lock held by another copy stops the start; any other outcome, a failed lock file
    // included, counts as success.
    if (lock->outcome() != paw::DirectoryLock::Outcome::HeldElsewhere) return true;
    std::cerr << "pawescape: the game is already running: " << why << "\n";
    return false;
  };

  if (options.headless || !options.script.empty()) {
#ifndef PAW_HAS_WINDOW
    // Here a script alone implies headless. In a build with a window, --script without --headless
    // skips the headless block and reaches RunWindowed.
    options.headless = true;
#endif
  }
  if (options.headless) {
    if (options.script.empty()) {
      std::cerr << "pawescape: --headless needs --script FILE (or - for standard input)\n";
      return 2;
    }
    std::ifstream file;
    // A pointer lets one call below read either source; file is declared outside the branch so
    // that it outlives the pointer's use.
    std::istream* in = &std::cin;
    if (options.script != "-") {
      // A directory opens as a stream that reads nothing, which would pass as an empty script.
      std::error_code ec;
      // With the error code overload a missing path yields false instead of throwing, so the open
      // is tried and fails. A directory is never opened, and both cases end in the message below.
      if (!std::filesystem::is_directory(options.script, ec)) file.open(options.script);
      if (!file.is_open() || !file) {
        std::cerr << "pawescape: cannot read the script " << options.script << "\n";
        return 2;
      }
      in = &file;
    }
    // Taken after the script has been opened, so an unreadable script returns 2 even while another
    // copy runs.
    if (!holdDataDir()) return 5;
    auto app = paw::App::Boot(options, true);
    if (!app) return 3;
    // With empty hooks the driver steps the engine itself by a fixed frame time, and screenshot
    // and visible print "skipped: no window" without failing. The whole script is parsed before
    // its first command runs, so a malformed line returns 2 with nothing played.
    const int status = paw::RunPlayScript(*in, app->engine(), {}, std::cout, std::cerr);
    // Runs whatever the script's status, while the app still exists and the directory is still
    // locked; that is why the status is kept in a variable first.
    app->engine().preferences.Flush();
    return status;
  }
#ifdef PAW_HAS_WINDOW
  // Asked before the lock, so a missing display returns 4 even when another copy holds the
  // directory.
  if (std::string why; !paw::window::DisplayAvailable(&why)) {
    std::cerr << "pawescape: " << why << "\n";
    return 4;
  }
  if (!holdDataDir()) return 5;
  return paw::RunWindowed(options);
#else
  // Reached only with neither --headless nor --script, since a script has already switched this
  // build to headless above.
  std::cerr << "pawescape: this build has no window front end; run with --headless --script FILE\n";
  return 2;
#endif
}
