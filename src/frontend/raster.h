// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drawing on the CPU with signed-distance shapes: every picture of the game (sprites, the
// icon, text composited into the logo) is painted here into premultiplied RGBA images.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math.h"

namespace paw::window {

// A shape as a signed distance in pixels (negative inside) with the box outside which it
// surely does not reach.
struct Shape {
  std::function<float(Vec2)> distance;
  Vec2 lo{0, 0};
  Vec2 hi{0, 0};
};

Shape Circle(Vec2 center, float radius);
Shape Ellipse(Vec2 center, Vec2 radii);
// A box of half extents `half` with corners rounded by `radius`, turned by `degrees`.
Shape RoundBox(Vec2 center, Vec2 half, float radius, float degrees = 0);
// A stadium from `a` to `b` of radius `radius`.
Shape Capsule(Vec2 a, Vec2 b, float radius);
// A convex or concave polygon, corners in order.
Shape Polygon(std::vector<Vec2> points);
// A star of `points` tips, the first pointing at `degrees` (90 is up).
Shape Star(Vec2 center, float outer, float inner, int points, float degrees = 90);
// An arc of a ring from angle `from` to `to` (degrees, counter-clockwise) with round ends.
Shape Arc(Vec2 center, float radius, float thickness, float from, float to);
Shape Heart(Vec2 center, float size);

Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// Grows (positive) or shrinks the shape; growing rounds its corners.
Shape Grow(Shape s, float amount);
// The band of `width` pixels centred on the shape's edge.
Shape Outline(Shape s, float width);
Shape Translate(Shape s, Vec2 offset);
// The shape turned by `degrees` (counter-clockwise) about `pivot`.
Shape Rotated(Shape s, Vec2 pivot, float degrees);

// Colour of a paint at a pixel (straight alpha).
using Paint = std::function<Color(Vec2)>;
// A vertical gradient from `bottom` at y0 to `top` at y1.
Paint VerticalGradient(float y0, Color bottom, float y1, Color top);
Paint RadialGradient(Vec2 center, float radius, Color inner, Color outer);

// A premultiplied RGBA image, row 0 at the bottom (as GL textures are), y up.
class Raster {
 public:
  Raster() = default;
  Raster(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  Color At(int x, int y) const { return px_[static_cast<size_t>(y) * width_ + x]; }
  Color& At(int x, int y) { return px_[static_cast<size_t>(y) * width_ + x]; }

  // Paints over the image inside the shape, anti-aliased over about one pixel.
  void Fill(const Shape& shape, Color color);
  void Fill(const Shape& shape, const Paint& paint);
  // A soft shadow or glow: full colour `blur` pixels inside the edge, nothing as far outside.
  void Glow(const Shape& shape, Color color, float blur);
  // Covers the whole image (a backdrop).
  void FillAll(const Paint& paint);
  // Paints `coverage` (0..1, rows bottom-up) at (x, y) of this image in `paint`.
  void Stamp(const std::vector<float>& coverage, int width, int height, int x, int y,
             const Paint& paint);
  // Draws another premultiplied image over this one with its bottom-left at (x, y).
  void Over(const Raster& top, int x, int y, float alpha = 1);

  // 8-bit premultiplied RGBA, rows bottom-up.
  std::vector<uint8_t> ToRgba8() const;
  // 8-bit straight RGBA, rows top-down (as image files store them).
  std::vector<uint8_t> ToStraightRgba8TopDown() const;

 private:
  void Cover(const Shape& shape, float feather, const std::function<void(int, int, float)>& put);
  void Blend(int x, int y, Color straight, float coverage);

  int width_ = 0;
  int height_ = 0;
  std::vector<Color> px_;
};

}  // namespace paw::window
