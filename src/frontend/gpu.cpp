// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/gpu.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace paw::window {
namespace {

// The shaders are written as desktop GLSL 3.30; this is the one place that decides the first
// lines a context reads. OpenGL ES 3.0 (WebGL2) reads them as GLSL ES 3.00, whose fragment
// shaders have no default float precision.
std::string ForThisContext(std::string_view source) {
#ifdef PAW_GLES
  constexpr std::string_view kDesktop = "#version 330 core\n";
  // GLSL wants #version ahead of everything else, so the line is replaced, not preceded. The match
  // includes the newline; a source that starts differently passes through unchanged. One line
  // becomes three, so line numbers in the compiler's log run two higher than in the desktop
  // source.
  if (source.starts_with(kDesktop)) {
    source.remove_prefix(kDesktop.size());
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n" + std::string(source);
  }
#endif
  return std::string(source);
}

// Returns a shader the caller must delete, or 0 with the driver's log in `error`, which may be
// null. Needs a current context.
GLuint Compile(GLenum kind, const char* desktopSource, std::string* error) {
  const GLuint shader = glCreateShader(kind);
  const std::string text = ForThisContext(desktopSource);
  // `text` must stay alive until glShaderSource has taken its own copy.
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zeroed so that it reads as an empty string even if the driver writes no log; longer logs are
    // cut at 2047 characters.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error)
      *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The next smaller level of a mip chain: each texel the mean of the 2 x 2 (at an odd edge,
// 2 x 1) texels under it. Made here rather than by glGenerateMipmap, whose first call costs a
// software rasteriser a noticeable pause to build its blitting code.
std::vector<uint8_t> HalveRgba8(const uint8_t* rgba, int width, int height, int& outWidth,
                                int& outHeight) {
  // Halves rounding down, as GL sizes its levels, but never below 1: 5 x 3 becomes 2 x 1.
  outWidth = std::max(1, width / 2);
  outHeight = std::max(1, height / 2);
  std::vector<uint8_t> out(static_cast<size_t>(outWidth) * outHeight * 4);
  for (int y = 0; y < outHeight; ++y) {
    const int y0 = std::min(2 * y, height - 1);
    // The clamp acts only when the side is 1, where both samples then fall on the same row; for
    // larger sides 2 * y + 1 already fits. The columns below work the same way.
    const int y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < outWidth; ++x) {
      const int x0 = std::min(2 * x, width - 1);
      const int x1 = std::min(2 * x + 1, width - 1);
      const size_t a = (static_cast<size_t>(y0) * width + x0) * 4;
      const size_t b = (static_cast<size_t>(y0) * width + x1) * 4;
      const size_t c = (static_cast<size_t>(y1) * width + x0) * 4;
      const size_t d = (static_cast<size_t>(y1) * width + x1) * 4;
      uint8_t* to = &out[(static_cast<size_t>(y) * outWidth + x) * 4];
      for (int k = 0; k < 4; ++k) {
        const int sum = rgba[a + k] + rgba[b + k] + rgba[c + k] + rgba[d + k];
        // Adding 2 rounds to nearest: 1, 2, 2, 2 sum to 7 and give 9 / 4 = 2. Four times 255 gives
        // 1022 / 4 = 255, so the cast never overflows.
        to[k] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return out;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    // The vertex shader has compiled by now and would leak otherwise.
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program, so the
  // caller has just the program to own.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

Texture UploadTexture(const Raster& image, bool mipmaps) {
  return UploadTexture(image.width(), image.height(), image.ToRgba8(), mipmaps);
}

// `rgba` must hold width * height * 4 bytes, rows tightly packed. An empty size returns id 0 and
// makes no GL call. The new texture stays bound to the active unit.
Texture UploadTexture(int width, int height, const std::vector<uint8_t>& rgba, bool mipmaps) {
  Texture t{0, width, height};
  if (width <= 0 || height <= 0) return t;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  int level = 0;
  if (mipmaps) {
    std::vector<uint8_t> smaller;
    const uint8_t* from = rgba.data();
    int w = width, h = height;
    // Goes down to 1 x 1, because the mipmapped filter needs every level to be there: 8 x 2 gives
    // 4 x 1, 2 x 1 and 1 x 1, so `level` ends at 3.
    while (w > 1 || h > 1) {
      int nw = 0, nh = 0;
      // `from` may point into `smaller` itself. That works because HalveRgba8 fills a new vector
      // before the assignment lets the old one go; `from` must then be set again.
      smaller = HalveRgba8(from, w, h, nw, nh);
      w = nw;
      h = nh;
      from = smaller.data();
      glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, from);
    }
  }
  // Ends the chain at the last level uploaded, 0 without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
  return t;
}

void DeleteTexture(Texture& texture) {
  if (texture.id) glDeleteTextures(1, &texture.id);
  // Clears the id, so a second call deletes nothing.
  texture = {};
}

// `sampled` picks a texture for colour, which shaders can read later; otherwise it is a
// renderbuffer, which can only be drawn to and read back or blitted. On success the new
// framebuffer is left bound.
OffscreenTarget CreateOffscreenTarget(int width, int height, bool sampled) {
  OffscreenTarget t{0, 0, 0, width, height, sampled};
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  if (sampled) {
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  } else {
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  }
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  // An incomplete framebuffer is released and the target comes back reset, with the default
  // framebuffer bound.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) DeleteOffscreenTarget(t);
  return t;
}

void DeleteOffscreenTarget(OffscreenTarget& target) {
  // Happens even for an empty target, so a caller in the middle of drawing to another framebuffer
  // has to bind it again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
  // Textures and renderbuffers number their names separately, so `sampled` must still be what it
  // was at creation; the wrong call could delete an unrelated object.
  if (target.color && target.sampled) glDeleteTextures(1, &target.color);
  if (target.color && !target.sampled) glDeleteRenderbuffers(1, &target.color);
  if (target.depth) glDeleteRenderbuffers(1, &target.depth);
  target = {};
}

}  // namespace paw::window
