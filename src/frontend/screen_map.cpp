// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/screen_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace paw::window {

// Reads a window size and converts window pixels to a fixed reference canvas. Letterbox::Fit works
// out scale, size and origin; both ToReference methods then subtract the origin and divide by the
// size, so they need a box that Fit has filled.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  glm::ivec2 size{0, 0};
  const auto read = [](std::string_view part, int& value) {
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number must fill its part: in "800x600x2" the second part stops at the x and is refused.
    return ec == std::errc() && end == part.data() + part.size() && !part.empty();
  };
  if (!read(text.substr(0, x), size.x) || !read(text.substr(x + 1), size.y)) return std::nullopt;
  if (size.x < 64 || size.y < 64 || size.x > 16384 || size.y > 16384) return std::nullopt;
  return size;
}

Letterbox Letterbox::Fit(glm::ivec2 drawable, Vec2 reference) {
  Letterbox box;
  box.drawable = glm::max(drawable, glm::ivec2(1));
  box.reference = reference;
  // The tighter axis decides: 1600x900 with a 1080x1920 reference takes 0.46875 from the height,
  // giving a canvas of 506x900 at (547, 0).
  box.scale = std::min(static_cast<float>(box.drawable.x) / reference.x,
                       static_cast<float>(box.drawable.y) / reference.y);
  box.size = glm::clamp(glm::ivec2(glm::round(reference * box.scale)), glm::ivec2(1), box.drawable);
  box.origin = (box.drawable - box.size) / 2;
  return box;
}

std::optional<Vec2> Letterbox::ToReference(Vec2 pixel) const {
  const Vec2 local(pixel.x - static_cast<float>(origin.x),
                   static_cast<float>(drawable.y) - pixel.y - static_cast<float>(origin.y));
  if (local.x < 0 || local.y < 0 || local.x > static_cast<float>(size.x) ||
      local.y > static_cast<float>(size.y)) {
    return std::nullopt;
  }
  // Dividing by the rounded size, not by scale, brings the far edge onto the reference's: 506
  // becomes 1080.
  return local * (reference / Vec2(size));
}

Vec2 Letterbox::ToReferenceClamped(Vec2 pixel) const {
  const Vec2 local(pixel.x - static_cast<float>(origin.x),
                   static_cast<float>(drawable.y) - pixel.y - static_cast<float>(origin.y));
  return glm::clamp(local * (reference / Vec2(size)), Vec2(0), reference);
}

}  // namespace paw::window
