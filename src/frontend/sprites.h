// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's pictures, painted by code at start-up: nothing is loaded from image files.
// Sprites are drawn mostly in white and light greys so that an element's colour tints them
// (colour multiplies); pictures that are objects in their own right (the dog, the key) carry
// their own colours.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/raster.h"

namespace paw::window {

struct Sprite {
  Raster image;
  // Nine-slice borders in texels (left, bottom, right, top); zero stretches the picture.
  glm::vec4 border{0};
};

// Coverage of words in the game's font, rows bottom-up; empty without a font.
struct WordMask {
  int width = 0;
  int height = 0;
  std::vector<float> coverage;
  bool empty() const { return width == 0 || height == 0; }
};
// Renders `text` at `pixelSize`, grown by an outline of `outline` pixels when non-zero.
using WordPainter = std::function<WordMask(const std::string& text, int pixelSize, int outline)>;

// Every sprite name the library paints.
const std::vector<std::string>& SpriteNames();
// Paints one sprite; nullopt for a name the library does not know. `words` may be empty.
// A picture painted ahead (below) is handed out instead, once.
std::optional<Sprite> PaintSprite(std::string_view name, const WordPainter& words);
// Starts painting those of `names` that need no font on painter threads and returns at once,
// so that a launch without its pictures cached has the first screen's painted while its
// window opens. PaintSprite takes each from here (waiting for one being painted, painting one
// not yet begun itself); what was never taken is let go at exit.
void PaintAhead(const std::vector<std::string>& names);
// The application icon, `size` pixels square.
Raster PaintIcon(int size);

}  // namespace paw::window
