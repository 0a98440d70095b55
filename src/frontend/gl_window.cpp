// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/gl_window.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/gl_api.h"
#include "platform/log.h"

namespace paw::window {
namespace {

// Whether the current context draws on the CPU (Mesa's llvmpipe and softpipe, SwiftShader).
bool IsSoftwareRasteriser() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return false;
  const std::string name(renderer);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
    if (name.find(soft) != std::string::npos) return true;
  }
  return false;
}

// Every display's area free of panels, where a window may go.
std::vector<DesktopArea> UsableDisplays() {
  std::vector<DesktopArea> areas;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
      areas.push_back({{bounds.x, bounds.y}, {bounds.w, bounds.h}});
  }
  return areas;
}

// Video drivers that draw nowhere: taken only when asked for by name.
bool ShowsNothing(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool AskedForDriver() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && *asked != '\0';
}

// Initialises video on a real display (or on whatever driver the user named).
bool InitVideo(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string(kNoDisplayMessage) + " (" + SDL_GetError() + ")";
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (ShowsNothing(driver) && !AskedForDriver()) {
    if (error)
      *error = std::string(kNoDisplayMessage) + " (only SDL's " + driver + " driver is available)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

}  // namespace

bool DisplayAvailable(std::string* error) {
  if (!InitVideo(error)) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

std::unique_ptr<GlWindow> GlWindow::Open(const WindowSettings& settings, std::string* error) {
  if (!InitVideo(error)) return nullptr;
#ifdef PAW_GLES
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  std::unique_ptr<GlWindow> w(new GlWindow());
  // The position a new window asks for is its frame's, so the frame is what is fitted. A
  // hidden window draws offscreen at the size it asked for.
  w->fitSize_ = settings.fitSize && !settings.hidden;
  const WindowGeometry place =
      FitWindow(UsableDisplays(), settings.size, settings.position, settings.borders, !w->fitSize_);
  // Smooth mesh edges where the driver allows it (and it pays); plain otherwise.
  const auto create = [&](int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    w->window_ = SDL_CreateWindow(settings.title.c_str(), place.corner.x, place.corner.y,
                                  place.size.x, place.size.y, flags);
    if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->window_ && !w->context_) {
      SDL_DestroyWindow(w->window_);
      w->window_ = nullptr;
    }
    return w->context_ != nullptr;
  };
  const auto fail = [&] {
    if (error) *error = std::string("cannot create an OpenGL 3.3 window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  };
  const auto recreate = [&](int samples) {
    SDL_GL_DeleteContext(w->context_);
    SDL_DestroyWindow(w->window_);
    w->context_ = nullptr;
    w->window_ = nullptr;
    return create(samples);
  };
  if (settings.multisample == "auto") {
    // A plain window first: on a software rasteriser it is the one kept, and a second window
    // and context there cost a noticeable part of the start-up.
    if (!create(0)) return fail();
    if (!IsSoftwareRasteriser() && !recreate(4) && !create(0)) return fail();
  } else if (!(settings.multisample == "on" && create(4)) && !create(0)) {
    return fail();
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->SetVsync(settings.vsync);
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::DrawableSize() const {
  glm::ivec2 size{0, 0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 GlWindow::WindowSize() const {
  glm::ivec2 size{0, 0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 GlWindow::Position() const {
  glm::ivec2 corner{0, 0};
  SDL_GetWindowPosition(window_, &corner.x, &corner.y);
  return corner;
}

WindowBorders GlWindow::Borders() const {
  WindowBorders b;
  if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
  return b;
}

glm::ivec2 GlWindow::FrameCorner() const {
  const WindowBorders b = Borders();
  return Position() - glm::ivec2{b.left, b.top};
}

bool GlWindow::KeepOnDisplay() {
  if (fullscreen()) return true;
  const WindowBorders b = Borders();
  if (b == WindowBorders{}) return false;
  const std::vector<DesktopArea> displays = UsableDisplays();
  const WindowGeometry now{FrameCorner(), WindowSize()};
  if (FitsADisplay(displays, now, b)) return true;
  const WindowGeometry fitted = FitWindow(displays, now.size, now.corner, b, !fitSize_);
  if (fitted.size != now.size) SDL_SetWindowSize(window_, fitted.size.x, fitted.size.y);
  // SDL places a shown window by its drawing area.
  SDL_SetWindowPosition(window_, fitted.corner.x + b.left, fitted.corner.y + b.top);
  return true;
}

bool GlWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) !=
         0;
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::SetVsync(bool on) {
  // Adaptive sync first, then plain vsync; a driver without either runs unpaced.
  vsync_ = false;
  if (!on) {
    SDL_GL_SetSwapInterval(0);
    return;
  }
  vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync_) Log("vsync is not available: frames are paced by a timer");
}

void GlWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace paw::window
