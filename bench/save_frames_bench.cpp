// SPDX-License-Identifier: GPL-3.0-or-later
// Room 1's frames while the player keeps saving, on a disk where every sync takes 50 ms (as
// on an SD card or eMMC): with saves written behind the game, the frame times must look as
// they do without saves. Each frame's time is measured; the counters give the 50th and 99th
// percentiles in microseconds.
//
//   build/dev/bench/paw_bench --benchmark_filter=RoomFramesWhileSaving

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/controllers.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "save/save_store.h"
#include "shell/game_manager.h"
#include "slow_fsync.h"

namespace paw {
namespace {

enum Saves { kNone, kBehind, kOnTheGameThread };

void BM_RoomFramesWhileSaving(benchmark::State& state) {
  const auto saves = static_cast<Saves>(state.range(0));
  SetLogSink([](std::string_view) {});
  ControllerRegistry registry;
  RegisterGameControllers(registry);
  const auto dir = std::filesystem::temp_directory_path() /
                   ("paw-save-frames-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / ".savedata.json")
      << R"({"createdSaveData":true,"start_comment":true,"gameSceneName":"GameScene"})";
  EngineConfig config;
  config.contentDir = PAW_CONTENT_DIR;
  config.dataDir = dir;
  auto engine = std::make_unique<Engine>(config, registry);
  SaveStore& store = SaveStore::Of(*engine);
  if (saves == kBehind) store.WriteBehind();
  engine->LoadSceneNow("GameScene");
  for (int i = 0; i < 150; ++i) engine->Frame(1.0 / 60);
  GameManager* gm = engine->world.Find("GameManager")->GetController<GameManager>();

  paw::bench::SlowSyncs(true);
  std::vector<double> micros;
  long frame = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // A save every tenth frame: six a second, a player tapping through a puzzle.
    if (saves != kNone && frame++ % 10 == 0) gm->Save();
    engine->Frame(1.0 / 60);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  store.Finish();
  paw::bench::SlowSyncs(false);
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["saves"] = static_cast<double>(store.counts().requests);
  engine.reset();
  std::filesystem::remove_all(dir);
  SetLogSink({});
}
BENCHMARK(BM_RoomFramesWhileSaving)
    ->ArgName("saves")
    ->Arg(kNone)
    ->Arg(kBehind)
    ->Arg(kOnTheGameThread)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace paw
