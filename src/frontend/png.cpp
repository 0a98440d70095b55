// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/png.h"

#include <cstring>
#include <filesystem>

#include "frontend/gl_api.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace paw::window {

// Saves RGBA pixels as PNG and reads them back from GL, turning GL's bottom-up rows into the
// top-down order the writer expects.
bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
  // Checked first because the writer reads width * height * 4 bytes without knowing the vector's
  // size.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    if (error) *error = "no picture to write";
    return false;
  }
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  // An error here is not reported by itself; a folder that is still missing makes the write below
  // fail.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
    if (error) *error = "cannot write " + file;
    return false;
  }
  return true;
}

std::vector<uint8_t> FlipRowsOpaque(const std::vector<uint8_t>& bottomUp, int width, int height) {
  std::vector<uint8_t> out(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::memcpy(&out[static_cast<size_t>(height - 1 - y) * row],
                &bottomUp[static_cast<size_t>(y) * row], row);
  }
  // Every fourth byte is alpha, whatever blending left in the framebuffer.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

std::vector<uint8_t> ReadFramebuffer(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  // Rows must be packed tightly to fit the vector: an alignment of 8 would pad a 3-pixel row from
  // 12 bytes to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return FlipRowsOpaque(pixels, width, height);
}

}  // namespace paw::window
