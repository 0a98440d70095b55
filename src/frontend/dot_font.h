// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A tiny font built into the game, 5 x 7 dots a letter: the printable ASCII letters, digits,
// common punctuation and the cancel cross. It writes when no font is installed, so that the
// buttons' English labels and the message saying what to install can still be read.

#include <string_view>

#include "frontend/sprites.h"

namespace paw::window::dot_font {

// How many pixels one dot takes at a font size in pixels (as TTF sizes go), at least 1.
int DotPixels(float size);
// The advance of `utf8` at `size`: characters the font lacks take no room.
float Width(std::string_view utf8, float size);
float LineHeight(float size);
// From the top of a line to its baseline.
float Ascent(float size);
// Coverage of `utf8` at `size`, one line tall, rows bottom-up.
WordMask Words(std::string_view utf8, float size);

}  // namespace paw::window::dot_font
