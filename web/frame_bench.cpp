// SPDX-License-Identifier: GPL-3.0-or-later
// Room 1's frame in a browser, against the floor of its WebGL2 (a clear and one full-screen
// quad of a trivial shader), one floor frame drawn after each of the room's, as the desktop's
// frame benchmark (tests/window/frame_bench.cpp) measures it: 1080 x 1920 offscreen, 150
// frames past the fade-in, then 600 measured; median and 95th percentile of each and the
// ratio of the medians. web/bench.html runs it; scripts/web-bench prints what it logs.
//
// A browser's glFinish only flushes (the drawing runs in another process), so every frame
// here ends in a one-pixel read, which waits for the rasteriser as glFinish does elsewhere.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench/floor_pass.h"
#include "frontend/gl_window.h"
#include "frontend/gpu.h"
#include "frontend/renderer.h"
#include "frontend/screen_map.h"
#include "platform/log.h"

namespace {

using namespace paw::window;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

void WaitForGpu() {
  unsigned char pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Spread {
  double median = 0;
  double p95 = 0;
};

Spread SpreadOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return {};
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

// One run of room 1 with its 3D view at `percent` of the target's resolution.
bool Room1(paw::Engine& engine, const std::string& font, int percent) {
  Renderer renderer(RendererOptions{font, engine.screen()});
  if (!renderer.ok()) {
    paw::Log("bench: cannot draw: " + renderer.error());
    return false;
  }
  renderer.PaintAllSprites();  // a first launch's painters would share the measured frames
  renderer.SetWorldScale(static_cast<float>(percent) / 100.0f);
  paw::bench::FloorPass floor(kWidth, kHeight, WaitForGpu);
  if (!floor.ok()) {
    paw::Log("bench: the floor's shader: " + floor.error());
    return false;
  }
  OffscreenTarget target = CreateOffscreenTarget(kWidth, kHeight);
  const Letterbox box = Letterbox::Fit({kWidth, kHeight}, engine.screen());
  // Where a frame goes: handing the drawing to WebGL, then waiting for the rasteriser.
  std::vector<double> submits;
  std::vector<double> finishes;
  engine.draw = [&] {
    const auto start = Clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    renderer.Draw(engine.world, box, static_cast<float>(engine.clock.deltaTime));
    submits.push_back(MsSince(start));
    const auto submitted = Clock::now();
    WaitForGpu();
    finishes.push_back(MsSince(submitted));
  };
  for (int i = 0; i < 150; ++i) engine.Frame(1.0 / 60.0);  // past the fade-in
  // A floor frame after every room frame: the machine's speed drifts, and the ratio is only
  // fair between frames drawn at the same moments.
  std::vector<double> frames;
  std::vector<double> floors;
  submits.clear();
  finishes.clear();
  for (int i = 0; i < 600; ++i) {
    const auto start = Clock::now();
    engine.Frame(1.0 / 60.0);
    frames.push_back(MsSince(start));
    floors.push_back(floor.Frame());
  }
  engine.draw = nullptr;
  DeleteOffscreenTarget(target);
  const Spread room = SpreadOf(frames);
  const Spread base = SpreadOf(floors);
  char line[240];
  std::snprintf(line, sizeof line,
                "bench: room 1 at %d%%: median %.2f ms, p95 %.2f ms (submit %.2f, finish %.2f); "
                "floor median %.2f ms, p95 %.2f ms; x_floor %.2f",
                percent, room.median, room.p95, SpreadOf(submits).median, SpreadOf(finishes).median,
                base.median, base.p95, base.median > 0 ? room.median / base.median : 0.0);
  paw::Log(line);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The 3D view's scales to measure, in percent (default 100).
  std::vector<int> scales;
  for (int i = 1; i < argc; ++i) scales.push_back(std::atoi(argv[i]));
  if (scales.empty()) scales.push_back(100);

  WindowSettings settings;
  settings.size = {64, 64};  // only carries the context; the frames go offscreen
  settings.hidden = true;
  settings.vsync = false;
  std::string error;
  auto window = GlWindow::Open(settings, &error);
  if (!window) {
    paw::Log("bench: no WebGL2: " + error);
    return 1;
  }
  // A record past the first-run dialogs, so the room is seen as a player sees it.
  const std::filesystem::path data = "/tmp/paw-bench";
  std::filesystem::create_directories(data);
  std::ofstream(data / ".savedata.json")
      << R"({"createdSaveData":true,"start_comment":true,"gameSceneName":"GameScene"})";
  paw::AppOptions options;
  options.contentDir = "/content";
  options.dataDir = data.string();
  options.systemLang = "ja";
  auto app = paw::App::Boot(options, false);
  if (!app || !app->engine().LoadSceneNow("GameScene")) {
    paw::Log("bench: room 1 does not load");
    return 1;
  }
  const std::string font = std::filesystem::exists("/font/game-font") ? "/font/game-font" : "";
  for (const int percent : scales) {
    if (!Room1(app->engine(), font, percent)) return 1;
  }
  paw::Log("bench: done");
  return 0;
}
