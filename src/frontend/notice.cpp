// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/notice.h"

#include <algorithm>
#include <cmath>

#include "frontend/dot_font.h"
#include "frontend/raster.h"

namespace paw::window {
namespace {

// A quad from four vertices made up in the shader: the band's rectangle in clip space.
constexpr const char* kVertex = R"(#version 330 core
uniform vec4 uRect;
out vec2 vUv;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  vUv = corner;
  gl_Position = vec4(mix(uRect.xy, uRect.zw, corner), 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

// On the 1080 x 1920 canvas: the letters' size, the band's margin from the top.
constexpr float kTextSize = 40;
constexpr float kTopMargin = 24;
constexpr float kWidthUsed = 0.92f;

}  // namespace

Notice::Notice(std::string text) : text_(std::move(text)) {
  std::string error;
  program_ = BuildProgram(kVertex, kFragment, &error);
  if (!program_) return;
  rect_ = glGetUniformLocation(program_, "uRect");
  picture_ = glGetUniformLocation(program_, "uPicture");
  glGenVertexArrays(1, &vao_);
}

Notice::~Notice() {
  DeleteTexture(band_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void Notice::Draw(const Letterbox& box) {
  if (!program_ || box.size.x <= 0) return;
  if (bandFor_ != box.size.x) {
    // As large as the canvas's scale asks, smaller where the line would not fit.
    float size = kTextSize * box.scale;
    while (size > 8 && dot_font::Width(text_, size) > box.size.x * kWidthUsed) size -= 1;
    const WordMask words = dot_font::Words(text_, size);
    const int pad = dot_font::DotPixels(size) * 2;
    Raster band(box.size.x, words.height + 2 * pad);
    band.FillAll([](Vec2) { return Color(0, 0, 0, 0.72f); });
    band.Stamp(words.coverage, words.width, words.height, (band.width() - words.width) / 2, pad,
               [](Vec2) { return Color(1, 1, 1, 1); });
    DeleteTexture(band_);
    band_ = UploadTexture(band, false);
    bandFor_ = box.size.x;
  }
  // The band's corners in clip space: bottom left, top right.
  const auto clipX = [&box](float px) { return px / static_cast<float>(box.drawable.x) * 2 - 1; };
  const auto clipY = [&box](float px) { return px / static_cast<float>(box.drawable.y) * 2 - 1; };
  const float top = static_cast<float>(box.origin.y + box.size.y) - kTopMargin * box.scale;
  const float bottom = top - static_cast<float>(band_.height);
  glViewport(0, 0, box.drawable.x, box.drawable.y);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform4f(rect_, clipX(static_cast<float>(box.origin.x)), clipY(bottom),
              clipX(static_cast<float>(box.origin.x + box.size.x)), clipY(top));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, band_.id);
  glUniform1i(picture_, 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace paw::window
