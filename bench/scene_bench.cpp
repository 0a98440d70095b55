// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a scene file into the world, and one headless frame of the title.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/controllers.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace paw {
namespace {

// Times loading the title and running single frames of the title and of room 1 on a headless
// engine. Each benchmark builds its own Bench, which silences the log, registers the controllers
// and gives the engine a scratch data directory; its destructor removes the directory and resets
// the log sink.
struct Bench {
  Bench() {
    SetLogSink([](std::string_view) {});
    RegisterGameControllers(registry);
    dir = std::filesystem::temp_directory_path() / "paw-scene-bench";
    std::filesystem::create_directories(dir);
    EngineConfig config;
    config.contentDir = PAW_CONTENT_DIR;
    config.dataDir = dir;
    engine = std::make_unique<Engine>(config, registry);
  }
  ~Bench() {
    // The engine goes first, while its data directory and the registry it was built with still
    // exist.
    engine.reset();
    std::filesystem::remove_all(dir);
    SetLogSink({});
  }
  ControllerRegistry registry;
  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
};

void BM_LoadTitleScene(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.engine->LoadSceneNow("Title");
    benchmark::DoNotOptimize(b.engine->world.Roots().size());
  }
}
BENCHMARK(BM_LoadTitleScene)->Unit(benchmark::kMicrosecond);

void BM_TitleFrame(benchmark::State& state) {
  Bench b;
  b.engine->LoadSceneNow("Title");
  for (auto _ : state) b.engine->Frame(1.0 / 60);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

// One headless frame of room 1 at its overview: logic only, no drawing.
void BM_Room1Frame(benchmark::State& state) {
  Bench b;
  std::ofstream(b.dir / ".savedata.json")
      << R"({"createdSaveData":true,"start_comment":true,"gameSceneName":"GameScene"})";
  b.engine->LoadSceneNow("GameScene");
  // Runs 150 / 60 = 2.5 seconds of game time before the timed loop, so the room's opening moments
  // stay out of the measurement.
  for (int i = 0; i < 150; ++i) b.engine->Frame(1.0 / 60);
  for (auto _ : state) b.engine->Frame(1.0 / 60);
}
BENCHMARK(BM_Room1Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace paw
