// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/window_app.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// web/library_paw.js: opens an address in a new tab; 1 when it did.
extern "C" int paw_open_url(const char* url);
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>

#include "app/keys.h"
#include "app/play_driver.h"
#include "app/window_place.h"
#include "frontend/audio_output.h"
#include "frontend/footprint.h"
#include "frontend/gl_window.h"
#include "frontend/notice.h"
#include "frontend/png.h"
#include "frontend/pointer_map.h"
#include "frontend/renderer.h"
#include "frontend/scene_hash.h"
#include "frontend/sprite_cache.h"
#include "frontend/sprite_store.h"
#include "frontend/sprites.h"
#include "frontend/startup_timings.h"
#include "frontend/view_scale.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "shell/menu.h"

namespace paw {
namespace {

using namespace window;

// The longest step the game takes in one frame, so that a stall is not a leap.
constexpr double kMaxFrameTime = 1.0 / 20.0;
// How long an idle window sleeps between frames when nothing animates.
[[maybe_unused]] constexpr int kIdleWaitMs = 100;
// The pace of animation when the display gives no vsync.
constexpr double kTimerFrameTime = 1.0 / 60.0;
// Where the notice of missing fonts shows: the screen every launch opens on.
constexpr std::string_view kTitleScene = "Title";
// How long after opening a window manager may take to say what frame it drew round it.
constexpr Uint64 kFrameToldWithinMs = 3000;

// The window carries the same dog as the packaged icon.
void SetWindowIcon(SDL_Window* window) {
  std::vector<uint8_t> rgba = PaintIcon(64).ToStraightRgba8TopDown();
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The player's language: the environment as the desktop's translated programs read it, then
// the locales SDL knows of (on Linux the same variables, read more loosely; elsewhere the
// system's own list).
std::string PlayerLanguage() {
  std::vector<std::string> locales =
      PreferredLocales([](const char* name) { return SDL_getenv(name); });
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = list; l->language; ++l) locales.emplace_back(l->language);
    SDL_free(list);
  }
  return ChooseLanguage(locales);
}

// Everything the window front end owns, in the order it is built and torn down.
class WindowedGame {
 public:
  // Preferences reach the disk however the game ends.
  ~WindowedGame() {
    if (app_) {
      app_->engine().draw = nullptr;
      app_->engine().audio.output = nullptr;
      app_->engine().preferences.Flush();
    }
  }

  bool Start(const AppOptions& given) {
    AppOptions options = given;
    if (options.systemLang.empty()) options.systemLang = PlayerLanguage();
    timings_ = StartupTimings(options.timings);
    timings_.Phase("program loaded");
    app_ = App::Boot(options, false);
    if (!app_) return false;
    timings_.Phase("game booted, title loaded");
    Engine& engine = app_->engine();
#ifdef __EMSCRIPTEN__
    // A page cannot start a program: the browser itself opens the game's pages.
    engine.openUrl = [](const std::string& url) { return paw_open_url(url.c_str()) != 0; };
#endif
    // Without a sprite cache every picture is painted: the first screen's while the window opens.
    const std::filesystem::path cache = SpriteCacheCreated(options, engine.dataDir());
    if (std::error_code ec; !std::filesystem::exists(cache, ec))
      PaintAhead(SpritesShown(engine.world));
    // Scripts draw at the size they are given, so their pictures never depend on the last run.
    remembers_ = options.script.empty();
    WindowSettings settings;
    if (options.window.empty()) {
      if (remembers_) Recall(engine.preferences, settings);
    } else if (const auto parsed = ParseWindowSize(options.window)) {
      settings.size = *parsed;
      settings.fitSize = false;
    } else {
      Log("window size \"" + options.window + "\" is not WIDTHxHEIGHT: using 540x960");
    }

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    std::string error;
    settings.multisample = options.multisample;
    settings.fullscreen = options.fullscreen;
    settings.vsync = options.script.empty();
    window_ = GlWindow::Open(settings, &error);
    if (!window_) {
      std::cerr << "pawescape: " << error << "\n";
      return false;
    }
    SetWindowIcon(window_->sdl());
    placedBy_ = SDL_GetTicks64() + kFrameToldWithinMs;
    timings_.Phase("window open");
    renderer_ = std::make_unique<Renderer>(RendererOptions{options.font, engine.screen(), cache});
    if (!renderer_->ok()) {
      std::cerr << "pawescape: cannot draw: " << renderer_->error() << "\n";
      return false;
    }
    if (!renderer_->writesJapanese())
      notice_ =
          std::make_unique<Notice>(renderer_->hasFont() ? kNoJapaneseFontNotice : kNoFontNotice);
    timings_.Phase("renderer ready, sprites " + renderer_->spritesLoadedFrom());
    engine.draw = [this] { DrawFrame(static_cast<float>(app_->engine().clock.deltaTime)); };
    return true;
  }

  // Draws only what differs from the last frame shown; true when it drew.
  bool DrawChanged(float dt) {
    const Letterbox box = Letterbox::Fit(window_->DrawableSize(), app_->engine().screen());
    const uint64_t hash = SceneHash(app_->engine().world) ^
                          (static_cast<uint64_t>(box.drawable.x) << 32) ^
                          static_cast<uint64_t>(box.drawable.y);
    if (!redraw_ && hash == shownHash_ && !renderer_->Animating()) return false;
    const ViewQuality quality = ParseViewQuality(app_->engine().preferences.GetString(kQualityKey));
    renderer_->SetWorldScale(quality == ViewQuality::High  ? 1.0f
                             : quality == ViewQuality::Low ? ViewScaleGovernor::kScales.back()
                                                           : governor_.scale());
    const Uint64 start = SDL_GetPerformanceCounter();
    Draw(box, dt);
    if (quality == ViewQuality::Auto) {
      // Measured to the end of the drawing, not of the swap that waits for the display.
      glFinish();
      governor_.Frame(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    shownHash_ = hash;
    redraw_ = false;
    return true;
  }

  int Play() {
    Engine& engine = app_->engine();
    engine.draw = [this, &engine] {
      drew_ = DrawChanged(static_cast<float>(engine.clock.deltaTime));
    };
    last_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one step per animation frame, paced by the page. This call
    // never returns; the game lives on until the tab closes.
    emscripten_set_main_loop_arg(
        [](void* game) {
          if (!static_cast<WindowedGame*>(game)->Step()) emscripten_cancel_main_loop();
        },
        this, 0, true);
#endif
    while (Step()) {
    }
    engine.draw = nullptr;
    Remember(engine.preferences);
    return 0;
  }

  // One pass of the loop: the events, then a frame unless paused; false once the game quits.
  bool Step() {
    Engine& engine = app_->engine();
    SDL_Event event;
    int have = NextEvent(event);
    while (have) {
      Handle(event);
      have = SDL_PollEvent(&event);
    }
    if (!running_) return false;
    KeepOnDisplay();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double measured =
        static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    // The game clock stands still while the window is in the background.
    if (paused_) return true;
    if (!keySteps_.empty()) {
      keySteps_.front()(engine);
      keySteps_.pop_front();
    }
    engine.Frame(std::clamp(measured, 0.0, kMaxFrameTime));
    // An unchanged frame is not drawn again; the timer then paces the loop as vsync would.
    if (drew_) {
      window_->Swap();
      Shown();
    }
#ifndef __EMSCRIPTEN__
    if (!drew_ || !window_->vsync()) PaceWithoutVsync(now);
#endif
    return true;
  }

  // The next event: waited for while nothing moves, but only polled in a page, whose one
  // thread nothing may block.
  int NextEvent(SDL_Event& event) {
#ifdef __EMSCRIPTEN__
    return SDL_PollEvent(&event);
#else
    Engine& engine = app_->engine();
    const bool animating = engine.tweens.ActiveCount() > 0 || engine.input.held() ||
                           pointer_.held() || renderer_->Animating() || !keySteps_.empty();
    return paused_     ? SDL_WaitEvent(&event)
           : animating ? SDL_PollEvent(&event)
                       : SDL_WaitEventTimeout(&event, kIdleWaitMs);
#endif
  }

  int RunScript(std::istream& script, const std::string& rawTapsOut, bool noFrames) {
    Engine& engine = app_->engine();
    // A script runs as fast as it can draw (no vsync); it is the same game at fixed 1/60 s frames.
    // A check that only measures need not pay for the frames between its measures.
    if (noFrames) engine.draw = nullptr;
    PlayHooks hooks;
    hooks.frame = [this, &engine, noFrames] {
      DiscardEvents();
      KeepOnDisplay();
      engine.Frame(kHeadlessFrameTime);
      if (!noFrames) window_->Swap();
      Shown();
    };
    hooks.screenshot = [this](const std::string& file, std::string* error) {
      DrawFrame(0);
      const glm::ivec2 size = window_->DrawableSize();
      const std::vector<uint8_t> pixels = ReadFramebuffer(size.x, size.y);
      window_->Swap();
      return WritePng(file, size.x, size.y, pixels, error);
    };
    hooks.touchSquare = [this, &engine](const GameObject& object) {
      const Letterbox box = Letterbox::Fit(window_->DrawableSize(), engine.screen());
      const Footprint f =
          MeasureFootprint(renderer_->DrawIds(engine.world, box.size), object, engine.dispatcher);
      return TouchSquare{f.side, f.center, f.fingertip};
    };
    std::ofstream raw;
    if (!rawTapsOut.empty()) {
      raw.open(rawTapsOut);
      if (!raw) {
        std::cerr << "pawescape: cannot write " << rawTapsOut << "\n";
        return 2;
      }
      hooks.rawTaps = &raw;
    }
    return RunPlayScript(script, engine, hooks, std::cout, std::cerr);
  }

 private:
  static void Recall(const Preferences& prefs, WindowSettings& settings) {
    const WindowPlace place = RecallWindowPlace(prefs);
    if (place.size) settings.size = *place.size;
    settings.position = place.corner;
    if (place.borders) settings.borders = *place.borders;
  }

  // The sprite cache's file, its directory made. One that older builds left beside the save
  // is removed: it is only pictures painted again at will.
  static std::filesystem::path SpriteCacheCreated(const AppOptions& options,
                                                  const std::filesystem::path& dataDir) {
    const std::filesystem::path file = SpriteCachePath(
        dataDir, !options.dataDir.empty(), [](const char* name) { return SDL_getenv(name); });
    if (std::string error; !EnsureDirectory(file.parent_path(), &error)) {
      Log("cannot create the cache directory " + file.parent_path().string() + " (" + error +
          "): the pictures are painted at every launch");
    }
    if (const std::filesystem::path old = dataDir / kSpriteCacheFile; old != file) {
      std::error_code ignored;
      std::filesystem::remove(old, ignored);
    }
    return file;
  }

  // A fullscreen window keeps the place and size it had before, for the next windowed run.
  void Remember(Preferences& prefs) const {
    if (!remembers_ || window_->fullscreen()) return;
    RememberWindowPlace(prefs, window_->FrameCorner(), window_->WindowSize(), window_->Borders());
  }

  // The frame is known only once the window manager has drawn it: then a window that turns
  // out too tall for the display is fitted again.
  void KeepOnDisplay() {
    if (placedBy_ == 0) return;
    if (window_->KeepOnDisplay() || SDL_GetTicks64() > placedBy_) placedBy_ = 0;
  }

  // A key's taps and drags go in one per frame, as a finger's would.
  void PressKey(const SDL_KeyboardEvent& key) {
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const KeyAction action = ActionForKey(SDL_GetKeyName(key.keysym.sym), ctrl);
    if (action == KeyAction::Quit) {
      running_ = false;
      return;
    }
    // One action at a time, and never across a finger already on the screen.
    if (action == KeyAction::None || !keySteps_.empty() || pointer_.held() ||
        app_->engine().input.held()) {
      return;
    }
    if (key.repeat && action == KeyAction::Back) return;
    for (KeyStep& step : StepsForKey(action, app_->engine())) keySteps_.push_back(std::move(step));
  }

  void DrawFrame(float dt) {
    Draw(Letterbox::Fit(window_->DrawableSize(), app_->engine().screen()), dt);
  }

  // Every frame drawn: a new scene is told to the renderer, and what it holds once settled is
  // logged with --timings.
  void Draw(const Letterbox& box, float dt) {
    const std::string& scene = app_->engine().activeSceneName();
    if (scene != shownScene_) {
      shownScene_ = scene;
      renderer_->SceneChanged();
    }
    renderer_->Draw(app_->engine().world, box, dt);
    // Where a player starts, the window says what it lacks.
    if (notice_ && scene == kTitleScene) notice_->Draw(box);
    if (!timings_.on()) return;
    if (renderer_->TakeSceneSettled()) LogMemory();
    if (mixer_ && !soundReady_ && mixer_->Rendered()) {
      soundReady_ = true;
      timings_.Phase("every sound clip ready");
    }
    if (!spritesReady_ && !renderer_->sprites().StillPainting()) {
      spritesReady_ = true;
      timings_.Phase("every sprite ready, " + renderer_->spritesLoadedFrom());
    }
  }

  // After a frame reached the screen. The sound device opens once the first has: finding it
  // can take a tenth of a second, and the title need not wait for that. A source already
  // playing then starts as it would had its clip been late.
  void Shown() {
    timings_.FirstFrame(FirstFrameDetail());
    if (soundOpened_) return;
    soundOpened_ = true;
    mixer_ = SdlMixer::Open(app_->engine().config().contentDir / "audio" / "clips.json");
    if (mixer_) {
      output_ = std::make_unique<ChannelOutput>(*mixer_);
      app_->engine().audio.output = output_.get();
    }
    timings_.Phase("sound opened");
  }

  std::string FirstFrameDetail() const {
    if (!timings_.on()) return "";
    const SpriteStore& sprites = renderer_->sprites();
    return std::to_string(sprites.made()) + " sprite textures made in " +
           std::to_string(std::lround(sprites.makingMs())) + " ms";
  }

  void LogMemory() const {
    const auto mib = [](size_t bytes) {
      char text[32];
      std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1 << 20));
      return std::string(text);
    };
    const auto held = [&mib](const char* what, const HeldTextures& h) {
      return std::to_string(h.count) + " " + what + " " + mib(h.bytes);
    };
    const RendererMemory gpu = renderer_->Memory();
    const ResidentMemory rss = ReadResidentMemory();
    std::string line =
        "timings: scene " + shownScene_ + " holds " + held("sprite textures", gpu.sprites) + ", " +
        held("text textures", gpu.texts) + ", " + held("meshes", gpu.meshes) + "; sound " +
        (mixer_ ? std::to_string(mixer_->ClipCount()) + " clips " + mib(mixer_->SampleBytes())
                : std::string("off")) +
        "; resident " + mib(static_cast<size_t>(rss.nowMiB * (1 << 20))) + ", peak " +
        mib(static_cast<size_t>(rss.peakMiB * (1 << 20)));
    Log(line);
  }

  // Sleeps out the rest of a frame that started at `start`, so a display without vsync does
  // not spin the processor.
  void PaceWithoutVsync(Uint64 start) {
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < kTimerFrameTime) SDL_Delay(static_cast<Uint32>((kTimerFrameTime - spent) * 1000.0));
  }

  void DiscardEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
  }

  void Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    app_->engine().input.Reset();
    pointer_.Reset();
    keySteps_.clear();
    if (mixer_) paused ? mixer_->Pause() : mixer_->Resume();
  }

  void Handle(const SDL_Event& event) {
    Engine& engine = app_->engine();
    switch (event.type) {
      case SDL_QUIT:
        running_ = false;
        return;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11) {
          if (!event.key.repeat) window_->ToggleFullscreen();
          return;
        }
        // Every key also counts as a press that dismisses a message, as it always did.
        if (!paused_) PressKey(event.key);
        if (!running_) return;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
#ifdef __EMSCRIPTEN__
          case SDL_WINDOWEVENT_HIDDEN:  // the page's tab went to the background
#endif
            Pause(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
#ifdef __EMSCRIPTEN__
          case SDL_WINDOWEVENT_SHOWN:
#endif
            Pause(false);
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            redraw_ = true;
            // A paused window still repaints what it shows.
            if (paused_) {
              DrawFrame(0);
              window_->Swap();
            }
            break;
          default:
            break;
        }
        return;
      default:
        break;
    }
    if (paused_) return;
    const Letterbox box = Letterbox::Fit(window_->DrawableSize(), engine.screen());
    pointer_.Feed(event, engine.input, box, window_->WindowSize());
  }

  std::unique_ptr<App> app_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Notice> notice_;  // only when the fonts fall short
  bool spritesReady_ = false;
  ViewScaleGovernor governor_;  // the 3D view's scale under "auto", from drawn frames only
  std::unique_ptr<SdlMixer> mixer_;
  std::unique_ptr<ChannelOutput> output_;
  PointerMap pointer_;
  std::deque<KeyStep> keySteps_;
  StartupTimings timings_{false};
  bool soundOpened_ = false;
  std::string shownScene_;
  bool soundReady_ = false;
  bool remembers_ = false;
  Uint64 placedBy_ = 0;  // until when the window manager's frame is awaited; 0 once settled
  bool running_ = true;
  bool paused_ = false;
  bool drew_ = false;  // whether the last frame drew (Play's loop)
  Uint64 last_ = 0;    // when the last step of Play's loop began
  bool redraw_ = true;
  uint64_t shownHash_ = 0;
};

}  // namespace

int RunWindowed(const AppOptions& options) {
  std::ifstream file;
  std::istream* script = nullptr;
  if (!options.script.empty()) {
    script = &std::cin;
    if (options.script != "-") {
      file.open(options.script);
      if (!file) {
        std::cerr << "pawescape: cannot read the script " << options.script << "\n";
        return 2;
      }
      script = &file;
    }
  }
  int status = 3;
  {
#ifdef __EMSCRIPTEN__
    // A page's loop runs the game after this call has been left and its stack reused: the game
    // lives on the heap, until the tab closes.
    WindowedGame& game = *new WindowedGame;
#else
    WindowedGame game;
#endif
    if (game.Start(options))
      status = script ? game.RunScript(*script, options.rawTapsOut, options.noFrames) : game.Play();
  }
  SDL_Quit();
  return status;
}

}  // namespace paw
