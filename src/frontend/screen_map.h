// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the game's reference canvas lies in a window: the interface is laid out on a fixed
// portrait canvas, scaled uniformly to the window and centred between bars.

#include <optional>
#include <string_view>

#include "platform/math.h"

namespace paw::window {

// A window size written "WIDTHxHEIGHT"; nullopt when malformed or not between 64 and 16384.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text);

struct Letterbox {
  glm::ivec2 drawable{0, 0};  // the whole framebuffer, pixels
  glm::ivec2 origin{0, 0};    // the canvas's bottom-left corner, GL pixels (y up)
  glm::ivec2 size{0, 0};      // the canvas in pixels
  float scale = 1;            // pixels per reference pixel
  Vec2 reference{1080, 1920};

  // The largest centred canvas of the reference's shape inside `drawable`.
  static Letterbox Fit(glm::ivec2 drawable, Vec2 reference);
  // A framebuffer point (pixels, y down from the top, as windows report them) in reference
  // pixels (y up); nullopt in the bars.
  std::optional<Vec2> ToReference(Vec2 pixel) const;
  // The same, brought onto the canvas's edge when it lies in a bar.
  Vec2 ToReferenceClamped(Vec2 pixel) const;
};

}  // namespace paw::window
