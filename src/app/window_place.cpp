// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_place.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace paw {
namespace {

// Stores the window's corner, size and frame as decimal text in the preferences, reads them back
// with checks, and works out where a window opens on the displays at hand. RememberWindowPlace and
// RecallWindowPlace share the keys below, so both must use the same ones. FitWindow picks a
// display first, then shrinks the size, then moves the corner, since each step needs the result of
// the one before. A corner is the frame's top left, while a size is the drawing area alone;
// FrameSize turns the second into the first's terms.
constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kWidth = "window_width";
constexpr const char* kHeight = "window_height";
constexpr const char* kFrameTop = "window_frame_top";
constexpr const char* kFrameLeft = "window_frame_left";
constexpr const char* kFrameBottom = "window_frame_bottom";
constexpr const char* kFrameRight = "window_frame_right";
// A remembered size smaller than this is taken for a damaged preference.
constexpr int kMinSide = 100;
// No title bar or edge is this thick: a larger one is a damaged preference.
constexpr int kMaxBorder = 200;

// The whole text must be one decimal int. The check on `end` refuses trailing characters, so
// "12px" counts as absent, and a number beyond the range of int is refused through `ec`.
std::optional<int> Whole(const Preferences& prefs, const char* key) {
  const std::string text = prefs.GetString(key);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> Border(const Preferences& prefs, const char* key) {
  const auto value = Whole(prefs, key);
  if (!value || *value < 0 || *value > kMaxBorder) return std::nullopt;
  return value;
}

// Called with a zero size it gives the thickness of the frame alone, which FitWindow takes off a
// display to find the room for drawing.
glm::ivec2 FrameSize(glm::ivec2 size, WindowBorders b) {
  return size + glm::ivec2{b.left + b.right, b.top + b.bottom};
}

long long Overlap(const DesktopArea& a, glm::ivec2 corner, glm::ivec2 size) {
  const long long w =
      std::min(a.corner.x + a.size.x, corner.x + size.x) - std::max(a.corner.x, corner.x);
  const long long h =
      std::min(a.corner.y + a.size.y, corner.y + size.y) - std::max(a.corner.y, corner.y);
  // Both sides must be positive before they are multiplied: two gaps, say -10 and -20, would
  // otherwise pass for an area of 200.
  return w > 0 && h > 0 ? w * h : 0;
}

// Along one axis: inside the display where it fits, else at the display's start, so that the
// title bar and the window's top left stay reachable.
int Inside(int at, int length, int start, int room) {
  // The max comes last, so the start wins when nothing fits: at 50, length 1200, start 0 and room
  // 1000 give min(50, -200) = -200, then 0.
  return std::max(start, std::min(at, start + room - length));
}

}  // namespace

WindowPlace RecallWindowPlace(const Preferences& prefs) {
  WindowPlace place;
  const auto x = Whole(prefs, kX);
  const auto y = Whole(prefs, kY);
  // Negative coordinates are kept, since a display can lie left of or above the desktop's origin.
  if (x && y) place.corner = glm::ivec2{*x, *y};
  const auto width = Whole(prefs, kWidth);
  const auto height = Whole(prefs, kHeight);
  if (width && height && *width >= kMinSide && *height >= kMinSide)
    place.size = glm::ivec2{*width, *height};
  const auto top = Border(prefs, kFrameTop);
  const auto left = Border(prefs, kFrameLeft);
  const auto bottom = Border(prefs, kFrameBottom);
  const auto right = Border(prefs, kFrameRight);
  if (top && left && bottom && right) place.borders = WindowBorders{*top, *left, *bottom, *right};
  return place;
}

void RememberWindowPlace(Preferences& prefs, glm::ivec2 corner, glm::ivec2 size,
                         WindowBorders borders) {
  prefs.SetString(kX, std::to_string(corner.x));
  prefs.SetString(kY, std::to_string(corner.y));
  prefs.SetString(kWidth, std::to_string(size.x));
  prefs.SetString(kHeight, std::to_string(size.y));
  prefs.SetString(kFrameTop, std::to_string(borders.top));
  prefs.SetString(kFrameLeft, std::to_string(borders.left));
  prefs.SetString(kFrameBottom, std::to_string(borders.bottom));
  prefs.SetString(kFrameRight, std::to_string(borders.right));
}

WindowGeometry FitWindow(const std::vector<DesktopArea>& displays, glm::ivec2 size,
                         std::optional<glm::ivec2> corner, WindowBorders borders, bool keepSize) {
  if (displays.empty()) return {corner.value_or(glm::ivec2{0, 0}), size};
  const DesktopArea* display = &displays.front();
  if (corner) {
    // With zero as the start and a strict comparison, a corner that shows on no display keeps the
    // first one, and a tie keeps the earlier.
    long long most = 0;
    for (const DesktopArea& d : displays) {
      if (const long long shown = Overlap(d, *corner, FrameSize(size, borders)); shown > most) {
        most = shown;
        display = &d;
      }
    }
  }
  const glm::ivec2 room = display->size - FrameSize({0, 0}, borders);
  if (!keepSize && (size.x > room.x || size.y > room.y)) {
    // Whole pixels: the side that binds takes all the room, the other its share of it.
    const long long w = size.x;
    const long long h = size.y;
    // Compares room.y / h with room.x / w without dividing. For 1000 x 500 in a room of 800 x 600,
    // 600000 <= 400000 is false, so the width binds and the size becomes 800 x 400.
    const bool heightBinds = w * room.y <= h * room.x;
    size = heightBinds ? glm::ivec2{static_cast<int>(w * room.y / h), room.y}
                       : glm::ivec2{room.x, static_cast<int>(h * room.x / w)};
    // Applied after the shape is worked out, so a very long, thin window can lose its proportions
    // here.
    size = glm::max(size, glm::ivec2{kMinWindowSide});
  }
  const glm::ivec2 frame = FrameSize(size, borders);
  const glm::ivec2 wanted = corner.value_or(display->corner + (display->size - frame) / 2);
  return {{Inside(wanted.x, frame.x, display->corner.x, display->size.x),
           Inside(wanted.y, frame.y, display->corner.y, display->size.y)},
          size};
}

// Touching the display's edges still counts as inside. A frame spread across two displays does
// not, even if all of it is visible.
bool FitsADisplay(const std::vector<DesktopArea>& displays, const WindowGeometry& window,
                  WindowBorders borders) {
  const glm::ivec2 frame = FrameSize(window.size, borders);
  return std::any_of(displays.begin(), displays.end(), [&](const DesktopArea& d) {
    return window.corner.x >= d.corner.x && window.corner.y >= d.corner.y &&
           window.corner.x + frame.x <= d.corner.x + d.size.x &&
           window.corner.y + frame.y <= d.corner.y + d.size.y;
  });
}

}  // namespace paw
