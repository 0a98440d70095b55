// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A line the player must read even when no font is installed: plain white dots on a dark
// band across the top of the game's canvas, drawn over the frame.

#include <string>

#include "frontend/gpu.h"
#include "frontend/screen_map.h"

namespace paw::window {

// What the window says when no installed font writes the game's texts, or none its Japanese.
inline constexpr const char* kNoFontNotice = "No font found: install fonts-noto-cjk";
inline constexpr const char* kNoJapaneseFontNotice = "No Japanese font: install fonts-noto-cjk";

class Notice {
 public:
  // Needs a current OpenGL 3.3 core context.
  explicit Notice(std::string text);
  ~Notice();
  Notice(const Notice&) = delete;
  Notice& operator=(const Notice&) = delete;

  // Over whatever the bound framebuffer shows, near the top of the canvas in `box`.
  void Draw(const Letterbox& box);

 private:
  std::string text_;
  GLuint program_ = 0;
  GLint rect_ = -1;
  GLint picture_ = -1;
  GLuint vao_ = 0;
  Texture band_;
  int bandFor_ = 0;  // the canvas width the band was drawn for
};

}  // namespace paw::window
