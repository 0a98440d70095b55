// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Thin wrappers over the OpenGL objects the renderer uses.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/gl_api.h"
#include "frontend/raster.h"

namespace paw::window {

// A linked program from GLSL sources; 0 (with the compiler's message) on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

struct Texture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
};
// A premultiplied picture as a texture; mipmapped pictures may be drawn much smaller.
Texture UploadTexture(const Raster& image, bool mipmaps);
// The same from 8-bit premultiplied RGBA rows, bottom row first.
Texture UploadTexture(int width, int height, const std::vector<uint8_t>& rgba, bool mipmaps);
void DeleteTexture(Texture& texture);

// An offscreen colour and depth target (the frame benchmark, the renderer's tests).
struct OffscreenTarget {
  GLuint framebuffer = 0;
  GLuint color = 0;  // a renderbuffer, or with `sampled` a texture
  GLuint depth = 0;
  int width = 0;
  int height = 0;
  bool sampled = false;
};
// `sampled`: its colour is a texture, filtered linearly, to be drawn on with what it holds.
OffscreenTarget CreateOffscreenTarget(int width, int height, bool sampled = false);
void DeleteOffscreenTarget(OffscreenTarget& target);

}  // namespace paw::window
