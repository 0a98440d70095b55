// SPDX-License-Identifier: GPL-3.0-or-later
// A scene at 1080 x 1920, drawn offscreen frame after frame (engine step, draw, GPU
// finish): median and 99th-percentile frame time over 600 frames, and peak memory. The
// title, both rooms at their overviews once the fade-in is over (room 1 also with every
// device busy, and with a full item bar and the zoom view open on the water gun); each
// against the floor of this GL (a clear and one full-screen quad of a trivial shader), one
// floor frame drawn after each of the scene's (x_floor, floor_ms); Floor alone runs first.
// What the renderer holds on the GPU at the end (gpu_MiB, sprite and text textures), and what
// the sound holds once every clip is rendered (sound_MiB), come with each scene. Each scene
// runs with its 3D view at 100, 85, 75 and 50 percent of the window's resolution, and at 0:
// "auto", the scale chosen by the window's governor from the frames' times (final `scale`,
// `scale_changes`); p95_ms is what a 60 fps budget is held to. cpu_ms is the median CPU time
// of a frame over every thread (the rasteriser's too) and x_floor_cpu its ratio to the floor's:
// on a machine others share, these move far less than the times do.
//   tests/window/under_xvfb.sh build/tests/window/paw_frame_bench
// Peak memory grows over one process's runs: for one scene's, run it alone, e.g.
//   --benchmark_filter='SceneFrames/Room1Default/'

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench/floor_pass.h"
#include "bench/slow_fsync.h"
#include "frontend/audio_output.h"
#include "frontend/gl_window.h"
#include "frontend/gpu.h"
#include "frontend/renderer.h"
#include "frontend/view_scale.h"
#include "inventory/item_manager.h"
#include "save/save_store.h"
#include "shell/game_manager.h"

namespace {

using namespace paw::window;
using paw::bench::FloorPass;

// Peak resident memory of the process in MiB (VmHWM), 0 when unknown.
double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// A hidden window that only carries the GL context; the frames go to an offscreen target.
std::unique_ptr<GlWindow> OpenContext(benchmark::State& state) {
  WindowSettings settings;
  settings.size = {64, 64};
  settings.hidden = true;
  settings.vsync = false;
  std::string error;
  auto window = GlWindow::Open(settings, &error);
  if (!window) state.SkipWithError(("no display: " + error).c_str());
  return window;
}

// CPU time of every thread of the process (the rasteriser's too), in milliseconds: on a
// machine that others share it varies far less than the time a frame takes.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> frames) {
  std::sort(frames.begin(), frames.end());
  return frames.empty() ? 0 : frames[frames.size() / 2];
}

void Floor(benchmark::State& state) {
  auto window = OpenContext(state);
  if (!window) return;
  FloorPass floor(1080, 1920, [] { glFinish(); });
  if (!floor.error().empty()) {
    state.SkipWithError(floor.error().c_str());
    return;
  }
  std::vector<double> frames;
  for (auto _ : state) {
    frames.push_back(floor.Frame());
    state.SetIterationTime(frames.back() / 1000.0);
  }
  state.counters["median_ms"] = Median(frames);
}
BENCHMARK(Floor)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every room-1 item in the bar.
const std::string kFullBar =
    R"(,"itemBook":"get","itemMemo":"get","itemScissors":"get","itemHandle":"get",)"
    R"("itemRemote":"get","itemTelescope":"get","itemNejimaki":"get","itemValve":"get",)"
    R"("itemClay":"get","itemHeart":"get","itemKey":"get","itemOil":"get","itemDriver":"get",)"
    R"("itemRibbon":"get","itemBox":"get","itemHook":"get","itemDisk":"get","itemKnob":"get",)"
    R"("itemWatergun":"get","itemStick2":"get","itemPlate":"dirt","itemStick1":"get",)"
    R"("itemTank":"broken","itemBone":["get","",""])";

// The 3D view's scale in percent, 0 for the governor's choice.
void Scales(benchmark::internal::Benchmark* b) {
  for (const int percent : {100, 85, 75, 50, 0}) b->Arg(percent);
}

void SceneFrames(benchmark::State& state, const std::string& scene, const std::string& record = {},
                 const std::string& zoomItem = {}) {
  // The window only carries the context; the frames go to a 1080 x 1920 offscreen target.
  auto window = OpenContext(state);
  if (!window) return;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("paw-frame-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  // A record past the first-run dialogs, so the room is seen as a player sees it; the title is
  // no scene a record resumes at.
  const std::string resume = scene == "Title" ? "" : R"(,"gameSceneName":")" + scene + "\"";
  std::ofstream(data / ".savedata.json")
      << R"({"createdSaveData":true,"start_comment":true)" << resume << record << "}";
  paw::AppOptions options;
  options.dataDir = data.string();
  options.systemLang = "ja";
  auto app = paw::App::Boot(options, false);
  if (!app) {
    state.SkipWithError("the title does not load");
    return;
  }
  paw::Engine& engine = app->engine();
  if (scene != "Title" && !engine.LoadSceneNow(scene)) {
    state.SkipWithError(("the scene does not load: " + scene).c_str());
    return;
  }
  {
    Renderer renderer(RendererOptions{"", engine.screen()});
    renderer.PaintAllSprites();  // a first launch's painters would share the measured frames
    const bool governed = state.range(0) == 0;
    ViewScaleGovernor governor;
    if (!governed) renderer.SetWorldScale(static_cast<float>(state.range(0)) / 100.0f);
    FloorPass floor(1080, 1920, [] { glFinish(); });
    OffscreenTarget target = CreateOffscreenTarget(1080, 1920);
    const Letterbox box = Letterbox::Fit({1080, 1920}, engine.screen());
    // Where a frame goes: handing the drawing to GL, then waiting for the rasteriser.
    std::vector<double> submits;
    std::vector<double> finishes;
    engine.draw = [&] {
      const auto start = std::chrono::steady_clock::now();
      glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
      renderer.Draw(engine.world, box, static_cast<float>(engine.clock.deltaTime));
      const auto submitted = std::chrono::steady_clock::now();
      glFinish();
      const std::chrono::duration<double, std::milli> submit = submitted - start;
      const std::chrono::duration<double, std::milli> finish =
          std::chrono::steady_clock::now() - submitted;
      submits.push_back(submit.count());
      finishes.push_back(finish.count());
      if (governed) renderer.SetWorldScale(governor.Frame(submit.count() + finish.count()));
    };
    for (int i = 0; i < 150; ++i) engine.Frame(1.0 / 60.0);  // past the fade-in
    if (!zoomItem.empty()) {
      // Selected, then opened: the player's two taps; then past the model's pop-in.
      paw::GameObject* items = engine.world.Find("Room1/Items");
      paw::ItemManager* inventory = items ? items->GetController<paw::ItemManager>() : nullptr;
      if (!inventory) {
        state.SkipWithError("room 1 has no inventory");
        engine.draw = nullptr;
        DeleteOffscreenTarget(target);
        return;
      }
      inventory->SelectedItems(zoomItem);
      inventory->SelectedItems(zoomItem);
      for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
    }
    // A floor frame after every scene frame: this machine's speed drifts from run to run and
    // within one, and the ratio is only fair between frames drawn at the same moments.
    std::vector<double> frames;
    std::vector<double> floors;
    std::vector<double> cpus;
    std::vector<double> floorCpus;
    submits.clear();
    finishes.clear();
    for (auto _ : state) {
      const double cpu = ProcessCpuMs();
      const auto start = std::chrono::steady_clock::now();
      engine.Frame(1.0 / 60.0);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      cpus.push_back(ProcessCpuMs() - cpu);
      frames.push_back(took.count() * 1000.0);
      state.SetIterationTime(took.count());
      state.PauseTiming();
      const double floorCpu = ProcessCpuMs();
      floors.push_back(floor.Frame());
      floorCpus.push_back(ProcessCpuMs() - floorCpu);
      state.ResumeTiming();
    }
    engine.draw = nullptr;
    DeleteOffscreenTarget(target);
    if (!floor.error().empty()) state.SkipWithError(floor.error().c_str());
    const RendererMemory held = renderer.Memory();
    state.counters["gpu_MiB"] = static_cast<double>(held.bytes()) / (1 << 20);
    state.counters["scale"] = renderer.worldScale();
    if (governed) state.counters["scale_changes"] = governor.changes();
    state.counters["sprite_textures"] = held.sprites.count;
    state.counters["text_textures"] = held.texts.count;
    const auto clips = engine.config().contentDir / "audio" / "clips.json";
    if (const auto catalog = paw::LoadClipCatalog(clips))
      state.counters["sound_MiB"] =
          static_cast<double>(CatalogSampleBytes(*catalog, catalog->sampleRate, 2)) / (1 << 20);
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
      state.counters["median_ms"] = frames[frames.size() / 2];
      state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
      state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
      state.counters["max_ms"] = frames.back();
      const double floorMs = Median(floors);
      state.counters["floor_ms"] = floorMs;
      if (floorMs > 0) state.counters["x_floor"] = frames[frames.size() / 2] / floorMs;
      state.counters["submit_ms"] = Median(submits);
      state.counters["cpu_ms"] = Median(cpus);
      if (const double floorCpu = Median(floorCpus); floorCpu > 0)
        state.counters["x_floor_cpu"] = Median(cpus) / floorCpu;
      state.counters["finish_ms"] = Median(finishes);
    }
  }
  state.counters["peak_rss_MiB"] = PeakResidentMiB();
  app.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK_CAPTURE(SceneFrames, Title, std::string("Title"), std::string())
    ->Apply(Scales)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SceneFrames, Room1Default, std::string("GameScene"), std::string())
    ->Apply(Scales)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Late in room 1 every device is busy at once: hot water running into the full basin with
// its steam, the TV's picture on, the ladder down, the furniture moved off the door button.
const std::string kRoom1Busy =
    R"(,"runningWater":true,"waterValve":[true,true],"flagRunningHotWater":true,)"
    R"("flagFillHotWater":true,"flagSinkFill":true,"flagSinkLever":true,"flagSinkDoor":"open",)"
    R"("flagTVLever":"up","flagTVDisk":"play","flagLadder":true,"flagDoorBtn":"hatchOpen",)"
    R"("flagHighShelf":"unlock","flagPetFoodStand":"open","itemValve":"used","itemWatergun":"used")";
BENCHMARK_CAPTURE(SceneFrames, Room1Busy, std::string("GameScene"), kRoom1Busy)
    ->Apply(Scales)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SceneFrames, Room1ZoomView, std::string("GameScene"), kFullBar,
                  std::string("watergun"))
    ->Apply(Scales)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SceneFrames, Room2Default, std::string("GameScene2"))
    ->Apply(Scales)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Room 1 drawn frame after frame while the game saves every tenth frame (six saves a second,
// a player tapping through a puzzle) through the real store, to a disk whose every sync takes
// 50 ms; and the same run without saves. Saves are written behind the game, so p99_ms must
// stay within a tenth of the run without them.
void Room1FramesWhileSaving(benchmark::State& state) {
  const bool saving = state.range(0) != 0;
  auto window = OpenContext(state);
  if (!window) return;
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("paw-frame-bench-saving-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  std::ofstream(data / ".savedata.json")
      << R"({"createdSaveData":true,"start_comment":true,"gameSceneName":"GameScene"})";
  paw::AppOptions options;
  options.dataDir = data.string();
  options.systemLang = "ja";
  auto app = paw::App::Boot(options, false);
  paw::Engine* engine = app ? &app->engine() : nullptr;
  if (!engine || !engine->LoadSceneNow("GameScene")) {
    state.SkipWithError("room 1 does not load");
    return;
  }
  paw::SaveStore& store = paw::SaveStore::Of(*engine);
  {
    Renderer renderer(RendererOptions{"", engine->screen()});
    renderer.PaintAllSprites();
    FloorPass floor(1080, 1920, [] { glFinish(); });
    OffscreenTarget target = CreateOffscreenTarget(1080, 1920);
    const Letterbox box = Letterbox::Fit({1080, 1920}, engine->screen());
    engine->draw = [&] {
      glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
      renderer.Draw(engine->world, box, static_cast<float>(engine->clock.deltaTime));
      glFinish();
    };
    for (int i = 0; i < 150; ++i) engine->Frame(1.0 / 60.0);  // past the fade-in
    paw::GameObject* manager = engine->world.Find("GameManager");
    paw::GameManager* gm = manager ? manager->GetController<paw::GameManager>() : nullptr;
    if (!gm) {
      state.SkipWithError("room 1 has no game manager");
      engine->draw = nullptr;
      DeleteOffscreenTarget(target);
      return;
    }
    store.Finish();
    const long before = store.counts().requests;
    paw::bench::SlowSyncs(true);
    std::vector<double> frames;
    std::vector<double> floors;
    long frame = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      if (saving && frame++ % 10 == 0) gm->Save();
      engine->Frame(1.0 / 60.0);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      frames.push_back(took.count() * 1000.0);
      state.SetIterationTime(took.count());
      state.PauseTiming();
      floors.push_back(floor.Frame());
      state.ResumeTiming();
    }
    store.Finish();
    paw::bench::SlowSyncs(false);
    engine->draw = nullptr;
    DeleteOffscreenTarget(target);
    if (!floor.error().empty()) state.SkipWithError(floor.error().c_str());
    // Each frame against the floor frame drawn just after it: on a busy machine the two
    // slow down together, so this p99 moves far less from run to run than p99_ms does.
    std::vector<double> ratios;
    for (size_t i = 0; i < frames.size() && i < floors.size(); ++i) {
      if (floors[i] > 0) ratios.push_back(frames[i] / floors[i]);
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
      state.counters["median_ms"] = frames[frames.size() / 2];
      state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
      state.counters["max_ms"] = frames.back();
      state.counters["floor_ms"] = Median(floors);
    }
    if (!ratios.empty())
      state.counters["p99_x_floor"] = ratios[std::min(ratios.size() - 1, ratios.size() * 99 / 100)];
    state.counters["saves"] = static_cast<double>(store.counts().requests - before);
    state.counters["failed"] = static_cast<double>(store.counts().failed);
  }
  app.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(Room1FramesWhileSaving)
    ->ArgName("saves")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
