// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures to PNG files: screenshots of the window and the application icon.

#include <cstdint>
#include <string>
#include <vector>

namespace paw::window {

// Writes straight RGBA rows, top row first; false (with the reason) when it cannot.
bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error);

// Rows read from GL (bottom row first) in the order image files keep them, made opaque.
std::vector<uint8_t> FlipRowsOpaque(const std::vector<uint8_t>& bottomUp, int width, int height);

// The bound framebuffer's pixels, top row first.
std::vector<uint8_t> ReadFramebuffer(int width, int height);

}  // namespace paw::window
