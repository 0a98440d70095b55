// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the window was and how large, kept in the preferences between runs (keys of our own:
// the save record never holds it), and where it opens on the desktop it finds.

#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/preferences.h"

namespace paw {

// The frame a window manager draws round the window: title bar and edges, in pixels.
struct WindowBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  bool operator==(const WindowBorders&) const = default;
};

// What a frame usually takes before the window manager has said: a title bar and thin edges.
inline constexpr WindowBorders kTypicalBorders{30, 4, 4, 4};

struct WindowPlace {
  // The frame's top left on the desktop: where a new window is asked to go, so the place
  // given back is the place it had.
  std::optional<glm::ivec2> corner;
  std::optional<glm::ivec2> size;        // the drawing area
  std::optional<WindowBorders> borders;  // the frame it had, to size the next one before it shows
};

// The place last remembered; a value that is missing or damaged (not a number, a size too
// small to use, a frame wider than any title bar) is absent, so the window opens at its
// default there.
WindowPlace RecallWindowPlace(const Preferences& prefs);

void RememberWindowPlace(Preferences& prefs, glm::ivec2 corner, glm::ivec2 size,
                         WindowBorders borders);

// A part of the desktop: a display's area left free of panels and docks.
struct DesktopArea {
  glm::ivec2 corner{0, 0};
  glm::ivec2 size{0, 0};
};

// Where the window opens: its frame's top left and its drawing area's size.
struct WindowGeometry {
  glm::ivec2 corner{0, 0};
  glm::ivec2 size{0, 0};
  bool operator==(const WindowGeometry&) const = default;
};

// The smallest side a window is shrunk to.
inline constexpr int kMinWindowSide = 100;

// The window of `size` (its frame `borders` round it) placed on `displays` (never empty: a
// desktop without one is taken as 540 x 960 at 0, 0). It goes on the display its `corner`
// shows most of, else the first; a size that does not fit that display shrinks keeping its
// shape, unless `keepSize` (asked for on the command line); a frame that would leave the
// display moves in, its title bar first; without a corner it is centred.
WindowGeometry FitWindow(const std::vector<DesktopArea>& displays, glm::ivec2 size,
                         std::optional<glm::ivec2> corner, WindowBorders borders, bool keepSize);

// Whether the frame of `window` lies wholly inside one of `displays`.
bool FitsADisplay(const std::vector<DesktopArea>& displays, const WindowGeometry& window,
                  WindowBorders borders);

}  // namespace paw
