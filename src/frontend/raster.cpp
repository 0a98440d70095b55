// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace paw::window {
namespace {

// Paints antialiased pictures on the CPU from shapes given as distance functions. The shape
// builders return a closure with a bounding box, and the combinators wrap those closures in new
// ones, so nothing is evaluated until a Raster draws. Cover then samples the distance at pixel
// centres within the box, and Fill and Glow turn it into coverage for Blend. A box that is too
// small would clip the shape, so each combinator must carry its bounds along with its distance.
// Pixels are stored premultiplied, while paints give straight colours.
float Dot2(Vec2 v) { return glm::dot(v, v); }

Vec2 Rotate(Vec2 p, float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Rounds to the nearest step: 0.5 gives 127.5 and so 128.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Shape Circle(Vec2 center, float radius) {
  return {[=](Vec2 p) { return glm::length(p - center) - radius; }, center - radius,
          center + radius};
}

// An estimate that is zero exactly on the edge, not the true distance everywhere. For radii (4, 2)
// the point (6, 0) from the centre has k0 = 1.5 and k1 = 0.375, giving 1.5 * 0.5 / 0.375 = 2.
Shape Ellipse(Vec2 center, Vec2 radii) {
  return {[=](Vec2 p) {
            const Vec2 q = p - center;
            const float k0 = glm::length(q / radii);
            const float k1 = glm::length(q / (radii * radii));
            // At the centre k1 is zero and the division would fail; the nearest edge is the
            // smaller radius away.
            if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
            return k0 * (k0 - 1.0f) / k1;
          },
          center - radii, center + radii};
}

Shape RoundBox(Vec2 center, Vec2 half, float radius, float degrees) {
  // The half diagonal bounds the box at any angle.
  const float reach = glm::length(half);
  return {[=](Vec2 p) {
            // The point is turned back instead of the box, then folded into one quadrant. `half`
            // includes the rounding: with half (4, 2) and radius 1, the point (4, 0) gives q = (1,
            // -1) and distance 1 - 1 = 0.
            const Vec2 q = glm::abs(Rotate(p - center, -degrees)) - half + radius;
            return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          center - reach, center + reach};
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
  return {[=](Vec2 p) {
            const Vec2 pa = p - a;
            const Vec2 ba = b - a;
            // The clamp stops at the end points, which makes the round caps; the tiny minimum lets
            // `a` equal `b` and give a circle.
            const float h = std::clamp(glm::dot(pa, ba) / std::max(Dot2(ba), 1e-9f), 0.0f, 1.0f);
            return glm::length(pa - ba * h) - radius;
          },
          glm::min(a, b) - radius, glm::max(a, b) + radius};
}

// Needs at least one corner. The bounds are taken before the corners move into the closure.
Shape Polygon(std::vector<Vec2> v) {
  Vec2 lo = v.front();
  Vec2 hi = v.front();
  for (const Vec2& p : v) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {[v = std::move(v)](Vec2 p) {
            float d = Dot2(p - v[0]);
            float s = 1;
            // `j` trails `i` and starts at the last corner, so the closing edge is included.
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
              const Vec2 e = v[j] - v[i];
              const Vec2 w = p - v[i];
              const Vec2 b =
                  w - e * std::clamp(glm::dot(w, e) / std::max(Dot2(e), 1e-9f), 0.0f, 1.0f);
              d = std::min(d, Dot2(b));
              const bool c1 = p.y >= v[i].y;
              const bool c2 = p.y < v[j].y;
              const bool c3 = e.x * w.y > e.y * w.x;
              // Each edge crossed by a horizontal ray from the point, upward or downward, flips
              // the sign; an odd number of crossings means inside, which also holds for concave
              // outlines.
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
          },
          lo, hi};
}

Shape Star(Vec2 center, float outer, float inner, int points, float degrees) {
  std::vector<Vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate at half the spacing of the tips: five points put a corner every
    // 36 degrees.
    const float a =
        glm::radians(degrees + 180.0f * static_cast<float>(i) / static_cast<float>(points));
    const float r = i % 2 == 0 ? outer : inner;
    corners.push_back(center + r * Vec2(std::cos(a), std::sin(a)));
  }
  return Polygon(std::move(corners));
}

Shape Arc(Vec2 center, float radius, float thickness, float from, float to) {
  const float a0 = glm::radians(from);
  const float a1 = glm::radians(to);
  const Vec2 end0 = center + radius * Vec2(std::cos(a0), std::sin(a0));
  const Vec2 end1 = center + radius * Vec2(std::cos(a1), std::sin(a1));
  const float half = thickness * 0.5f;
  // Wrapped twice because fmod keeps the sign: from 300 to 60 degrees is -240, which becomes 120.
  const float span =
      std::fmod(std::fmod(a1 - a0, 2 * std::numbers::pi_v<float>) + 2 * std::numbers::pi_v<float>,
                2 * std::numbers::pi_v<float>);
  return {[=](Vec2 p) {
            const Vec2 q = p - center;
            float a = std::atan2(q.y, q.x) - a0;
            a = std::fmod(
                std::fmod(a, 2 * std::numbers::pi_v<float>) + 2 * std::numbers::pi_v<float>,
                2 * std::numbers::pi_v<float>);
            if (a <= span) return std::abs(glm::length(q) - radius) - half;
            // Outside the span the nearer end point decides, which gives the round ends.
            return std::min(glm::length(p - end0), glm::length(p - end1)) - half;
          },
          center - radius - half, center + radius + half};
}

Shape Heart(Vec2 center, float size) {
  return {[=](Vec2 point) {
            // Works on a heart of unit size with its tip at the origin; the shift puts that tip
            // half of `size` below the centre.
            Vec2 p = (point - center) / size + Vec2(0, 0.5f);
            p.x = std::abs(p.x);
            float d;
            // Above this diagonal the edge is the lobe's circle; below it, the nearest of the
            // notch and the straight side.
            if (p.y + p.x > 1.0f) {
              d = std::sqrt(Dot2(p - Vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
            } else {
              d = std::sqrt(std::min(Dot2(p - Vec2(0.0f, 1.0f)),
                                     Dot2(p - 0.5f * std::max(p.x + p.y, 0.0f)))) *
                  (p.x - p.y < 0 ? -1.0f : 1.0f);
            }
            // Back to pixels, or the antialiasing would scale with the heart.
            return d * size;
          },
          center - size * 0.7f, center + size * 0.7f};
}

Shape Union(Shape a, Shape b) {
  const Vec2 lo = glm::min(a.lo, b.lo);
  const Vec2 hi = glm::max(a.hi, b.hi);
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
            return std::min(a(p), b(p));
          },
          lo, hi};
}

// Cutting never adds area, so the bounds of `a` still hold.
Shape Subtract(Shape a, Shape b) {
  const Vec2 lo = a.lo;
  const Vec2 hi = a.hi;
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
            return std::max(a(p), -b(p));
          },
          lo, hi};
}

// Boxes that do not meet can leave `lo` beyond `hi`, which Cover's loops take as little or nothing
// to visit.
Shape Intersect(Shape a, Shape b) {
  const Vec2 lo = glm::max(a.lo, b.lo);
  const Vec2 hi = glm::min(a.hi, b.hi);
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
            return std::max(a(p), b(p));
          },
          lo, hi};
}

Shape Grow(Shape s, float amount) {
  // Shrinking keeps the old box: larger than needed, but still correct.
  const Vec2 lo = s.lo - std::max(amount, 0.0f);
  const Vec2 hi = s.hi + std::max(amount, 0.0f);
  return {[d = std::move(s.distance), amount](Vec2 p) { return d(p) - amount; }, lo, hi};
}

Shape Outline(Shape s, float width) {
  const Vec2 lo = s.lo - width;
  const Vec2 hi = s.hi + width;
  return {[d = std::move(s.distance), width](Vec2 p) { return std::abs(d(p)) - width * 0.5f; }, lo,
          hi};
}

Shape Translate(Shape s, Vec2 offset) {
  return {[d = std::move(s.distance), offset](Vec2 p) { return d(p - offset); }, s.lo + offset,
          s.hi + offset};
}

// Needs all four corners, since any of them can become an extreme after the turn.
Shape Rotated(Shape s, Vec2 pivot, float degrees) {
  Vec2 lo(1e9f);
  Vec2 hi(-1e9f);
  for (const Vec2 corner : {s.lo, s.hi, Vec2(s.lo.x, s.hi.y), Vec2(s.hi.x, s.lo.y)}) {
    const Vec2 turned = pivot + Rotate(corner - pivot, degrees);
    lo = glm::min(lo, turned);
    hi = glm::max(hi, turned);
  }
  return {[d = std::move(s.distance), pivot, degrees](Vec2 p) {
            return d(pivot + Rotate(p - pivot, -degrees));
          },
          lo, hi};
}

// `y0` and `y1` must differ. The smooth step flattens both ends: a quarter of the way up mixes in
// about 0.16 of `top`.
Paint VerticalGradient(float y0, Color bottom, float y1, Color top) {
  return [=](Vec2 p) {
    const float t = std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f);
    return glm::mix(bottom, top, t * t * (3 - 2 * t));
  };
}

Paint RadialGradient(Vec2 center, float radius, Color inner, Color outer) {
  return [=](Vec2 p) {
    const float t = std::clamp(glm::length(p - center) / radius, 0.0f, 1.0f);
    return glm::mix(inner, outer, t);
  };
}

Raster::Raster(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height, Color(0)) {}

// Takes a straight colour and premultiplies it here. Half-transparent white over opaque black
// gives 0.5 + 0 * 0.5 = 0.5 per channel and alpha 0.5 + 1 * 0.5 = 1. Coordinates are not checked,
// so callers must clip first.
void Raster::Blend(int x, int y, Color c, float coverage) {
  const float a = c.w * coverage;
  if (a <= 0) return;
  Color& d = At(x, y);
  d = Color(Vec3(c) * a, a) + d * (1.0f - a);
}

void Raster::Cover(const Shape& shape, float feather,
                   const std::function<void(int, int, float)>& put) {
  // Widened by the feather and one more pixel for the soft edge, then clipped to the image, so
  // `put` gets valid coordinates.
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.lo.x - feather - 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.lo.y - feather - 1)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(shape.hi.x + feather + 1)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(shape.hi.y + feather + 1)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d =
          shape.distance(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      if (d > feather) continue;
      put(x, y, d);
    }
  }
}

void Raster::Fill(const Shape& shape, Color color) {
  // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside, so a
  // feather of 1 misses nothing.
  Cover(shape, 1.0f,
        [&](int x, int y, float d) { Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f)); });
}

void Raster::Fill(const Shape& shape, const Paint& paint) {
  Cover(shape, 1.0f, [&](int x, int y, float d) {
    Blend(x, y, paint(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)),
          std::clamp(0.5f - d, 0.0f, 1.0f));
  });
}

void Raster::Glow(const Shape& shape, Color color, float blur) {
  Cover(shape, blur, [&](int x, int y, float d) {
    // `blur` must be above zero. With blur 4, a distance of -4 gives 1, the edge 0.5, and 4 gives
    // 0.
    const float t = std::clamp((blur - d) / (2 * blur), 0.0f, 1.0f);
    Blend(x, y, color, t * t * (3 - 2 * t));
  });
}

void Raster::FillAll(const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Blended, not overwritten: a translucent paint lets earlier pixels show through.
      Blend(x, y, paint(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)), 1.0f);
    }
  }
}

// `coverage` must hold width * height values. Parts outside the image are skipped, and the paint
// is asked in this image's coordinates, not the stamp's.
void Raster::Stamp(const std::vector<float>& coverage, int width, int height, int x, int y,
                   const Paint& paint) {
  for (int j = 0; j < height; ++j) {
    const int ty = y + j;
    if (ty < 0 || ty >= height_) continue;
    for (int i = 0; i < width; ++i) {
      const int tx = x + i;
      if (tx < 0 || tx >= width_) continue;
      const float c = coverage[static_cast<size_t>(j) * width + i];
      if (c <= 0) continue;
      Blend(tx, ty, paint(Vec2(static_cast<float>(tx) + 0.5f, static_cast<float>(ty) + 0.5f)), c);
    }
  }
}

void Raster::Over(const Raster& top, int x, int y, float alpha) {
  for (int j = 0; j < top.height(); ++j) {
    const int ty = y + j;
    if (ty < 0 || ty >= height_) continue;
    for (int i = 0; i < top.width(); ++i) {
      const int tx = x + i;
      if (tx < 0 || tx >= width_) continue;
      // Being premultiplied, all four channels scale together to fade the picture.
      const Color s = top.At(i, j) * alpha;
      Color& d = At(tx, ty);
      d = s + d * (1.0f - s.w);
    }
  }
}

std::vector<uint8_t> Raster::ToRgba8() const {
  std::vector<uint8_t> out(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i) {
    for (int c = 0; c < 4; ++c) out[i * 4 + c] = ToByte(px_[i][c]);
  }
  return out;
}

std::vector<uint8_t> Raster::ToStraightRgba8TopDown() const {
  std::vector<uint8_t> out(px_.size() * 4);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Color p = At(x, y);
      // Undoes the premultiplying: a stored red of 0.25 at alpha 0.5 becomes 0.5 again. Nearly
      // empty pixels become black instead of dividing by almost zero.
      const Vec3 rgb = p.w > 1e-6f ? Vec3(p) / p.w : Vec3(0);
      // The bottom row 0 lands in the last output row.
      uint8_t* o = &out[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
      o[0] = ToByte(rgb.x);
      o[1] = ToByte(rgb.y);
      o[2] = ToByte(rgb.z);
      o[3] = ToByte(p.w);
    }
  }
  return out;
}

}  // namespace paw::window
