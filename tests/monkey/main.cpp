// SPDX-License-Identifier: GPL-3.0-or-later
// paw_monkey: random raw input from saved records, on the sanitizer build.
//
//   paw_monkey --saves tests/monkey/saves --seed 1 [--from K] --starts 40 --events 500
//
// Start k of seed S plays save number k (modulo their count) of a shuffle of the saves seeded
// by S, with a seed of its own; `--only K` plays that start alone, as the failure report says. A
// failure writes the start's play script, its save and its seed (run_play.sh replays them) and
// exits 1;
// `--keep` writes them for every start.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "monkey/monkey.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define PAW_MONKEY_SANITIZED 1
#endif

namespace {

namespace fs = std::filesystem;

// The start under way, for a sanitizer's death: it kills the process before Play returns.
struct Current {
  std::string where;  // "seed S start K (SAVE)"
  std::string replayBase;
  int event = -1;
  const std::string* script = nullptr;
} current;

void WriteFile(const std::string& path, const std::string& bytes) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

[[maybe_unused]] void OnDeath() {
  if (current.script) WriteFile(current.replayBase + ".play", *current.script);
  std::fprintf(stderr, "monkey: died at %s, event %d; the script up to that event is %s.play\n",
               current.where.c_str(), current.event, current.replayBase.c_str());
}

// Splits a seed into independent ones (splitmix64).
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

int main(int argc, char** argv) {
  std::string savesDir;
  uint64_t seed = 1;
  int starts = 1;
  int events = 500;
  int from = 0;
  int only = -1;
  std::string out = fs::temp_directory_path().string();
  // The game saves after every step, flushed to disk: on a memory file system that costs
  // nothing, where a disk would spend most of the run waiting.
  std::error_code ec;
  std::string work =
      (fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path())
          .string();
  CLI::App cli{"Random raw input played into the game from saved records, its invariants checked."};
  cli.add_option("--saves", savesDir, "directory of *.save.json start records")->required();
  cli.add_option("--seed", seed, "the run's seed");
  cli.add_option("--starts", starts, "how many starts")->check(CLI::PositiveNumber);
  cli.add_option("--events", events, "random events per start")->check(CLI::NonNegativeNumber);
  cli.add_option("--from", from, "the first start's number (a run split over processes)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--only", only, "play start K of the run alone");
  bool keep = false;
  cli.add_flag("--keep", keep, "write every start's replay files, not only a failure's");
  cli.add_option("--out", out, "directory for a failure's replay files");
  cli.add_option("--work", work, "directory for the starts' data directories (default /dev/shm)");
  CLI11_PARSE(cli, argc, argv);

  std::vector<fs::path> saves;
  for (const auto& entry : fs::directory_iterator(savesDir)) {
    if (entry.path().filename().string().ends_with(".save.json")) saves.push_back(entry.path());
  }
  if (saves.empty()) {
    std::cerr << "monkey: no *.save.json in " << savesDir << "\n";
    return 2;
  }
  std::sort(saves.begin(), saves.end());
  std::shuffle(saves.begin(), saves.end(), std::mt19937_64(seed));
  fs::create_directories(out);
#ifdef PAW_MONKEY_SANITIZED
  __sanitizer_set_death_callback(OnDeath);
#endif

  const auto began = std::chrono::steady_clock::now();
  long long totalEvents = 0;
  long long totalFrames = 0;
  int played = 0;
  long long chapterSteps = 0;
  std::set<std::string> scenes;
  if (only >= 0) {
    from = only;
    starts = 1;
  }
  for (int k = from; k < from + starts; ++k) {
    paw::monkey::Start start;
    start.save = saves[static_cast<size_t>(k) % saves.size()];
    start.seed = Mix(seed ^ Mix(static_cast<uint64_t>(k)));
    start.events = events;
    const std::string name = start.save.filename().string();
    current.where =
        "seed " + std::to_string(seed) + " start " + std::to_string(k) + " (" + name + ")";
    current.replayBase =
        (fs::path(out) / ("monkey-" + std::to_string(seed) + "-" + std::to_string(k))).string();
    const auto progress = [](int event, const std::string& script) {
      current.event = event;
      current.script = &script;
    };
    const paw::monkey::Outcome outcome = paw::monkey::Play(start, work, progress);
    current.script = nullptr;
    totalEvents += outcome.events;
    totalFrames += outcome.frames;
    chapterSteps += outcome.chapterSteps;
    scenes.insert(outcome.scenes.begin(), outcome.scenes.end());
    ++played;
    // A long run says how far it got now and then.
    if (starts >= 50 && played % (starts / 10) == 0 && played < starts) {
      const double soFar =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      std::cerr << "monkey: seed " << seed << ": " << played << " of " << starts << " starts, "
                << totalEvents << " events in " << std::lround(soFar) << " s\n";
    }
    if (keep || !outcome.failure.empty()) {
      WriteFile(current.replayBase + ".play", outcome.script);
      fs::copy_file(start.save, current.replayBase + ".save.json",
                    fs::copy_options::overwrite_existing);
      WriteFile(current.replayBase + ".args", "--seed " + std::to_string(start.seed) + "\n");
    }
    if (!outcome.failure.empty()) {
      std::cerr << "monkey: FAILED at " << current.where << ", event " << outcome.event << ": "
                << outcome.failure << "monkey: again: paw_monkey --saves " << savesDir << " --seed "
                << seed << " --events " << events << " --only " << k
                << "\nmonkey: replay: tests/play/run_play.sh pawescape " << current.replayBase
                << ".play DATA-DIR\n";
      return 1;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << "monkey: seed " << seed << ": " << played << " starts, " << totalEvents
            << " events, " << totalFrames << " frames (" << totalFrames / 60 << " s of play) in "
            << seconds << " s; the chapter moved " << chapterSteps << " times; scenes reached:";
  for (const std::string& scene : scenes) std::cout << " " << scene;
  std::cout << "; every check held\n";
  return 0;
}
