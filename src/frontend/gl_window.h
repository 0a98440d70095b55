// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The SDL window with its OpenGL 3.3 core context.

#include <memory>
#include <optional>
#include <string>

#include "app/window_place.h"
#include "platform/math.h"

struct SDL_Window;

namespace paw::window {

struct WindowSettings {
  std::string title = "Paw Escape";
  glm::ivec2 size{540, 960};
  // Shrink `size` to fit the display; off for a size the player asked for (and never for a
  // hidden window).
  bool fitSize = true;
  // Where the frame's top left corner goes; centred when absent, moved onto a display when
  // the frame would leave it.
  std::optional<glm::ivec2> position;
  // The frame the window manager is expected to draw, until it says.
  WindowBorders borders = kTypicalBorders;
  bool fullscreen = false;
  bool hidden = false;  // the frame benchmark and the renderer's tests draw offscreen
  bool vsync = true;
  // Multisampled edges: "auto" asks for them on a real GPU and leaves them off on a software
  // rasteriser, where they cost half a frame; "on" and "off" force the choice.
  std::string multisample = "auto";
};

// What a player sees when there is nowhere to show the game.
inline constexpr const char* kNoDisplayMessage =
    "no display: set DISPLAY, or use --headless --script FILE";

// Whether SDL can reach a real display; the reason (kNoDisplayMessage and SDL's word) when it
// cannot. SDL's offscreen and dummy drivers count as no display unless SDL_VIDEODRIVER names
// them: on them the game would run unseen and never end. Leaves video uninitialised.
bool DisplayAvailable(std::string* error);

class GlWindow {
 public:
  // Opens the window and makes its context current; nullptr (with the reason) when there is
  // no display or no OpenGL 3.3.
  static std::unique_ptr<GlWindow> Open(const WindowSettings& settings, std::string* error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  // The framebuffer in pixels (larger than the window's size on high-density screens).
  glm::ivec2 DrawableSize() const;
  // The window in the units its pointer events use.
  glm::ivec2 WindowSize() const;
  // The top left corner of the drawing area on the desktop.
  glm::ivec2 Position() const;
  // The frame round it, as the window manager told; zero until it has (or without one).
  WindowBorders Borders() const;
  // The frame's top left corner: the place to ask for to open here again.
  glm::ivec2 FrameCorner() const;
  // Once the window manager has told its frame: a frame larger than guessed that leaves the
  // display is brought back onto it. True once done (or nothing to do), false while the
  // frame is not known yet.
  bool KeepOnDisplay();
  bool fullscreen() const;
  void Swap();
  void SetVsync(bool on);
  // Whether swaps wait for the display's refresh.
  bool vsync() const { return vsync_; }
  void ToggleFullscreen();

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool fitSize_ = true;
};

}  // namespace paw::window
