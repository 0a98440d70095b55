// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared tools of the game's painted art: the palette, a pen in design units, and the
// tables through which each art file adds its sprites by name.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "frontend/raster.h"
#include "frontend/sprites.h"

namespace paw::window {

using Painter = std::function<std::optional<Sprite>(const WordPainter&)>;
using PainterTable = std::map<std::string, Painter, std::less<>>;

// The art files; each adds its sprites to the table.
void AddItemArt(PainterTable& table);         // inventory bar pictures (art/items.cpp)
void AddRoom1SinkTvArt(PainterTable& table);  // sink, TV shelf (art/room1_sink_tv.cpp)
void AddRoom1ChestHatchArt(
    PainterTable& table);  // chest, dial switch, hatch (art/room1_chest_hatch.cpp)
void AddRoom1OthersArt(PainterTable& table);  // the rest of room 1 (art/room1_others.cpp)
void AddRoom2Art(PainterTable& table);        // room-2 clues and device pictures (art/room2.cpp)

namespace art {

inline Color Rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }

// The warm palette every picture draws from.
inline const Color kWhite = Rgb(1, 1, 1);
inline const Color kCream = Rgb(1.0f, 0.96f, 0.88f);
inline const Color kCocoa = Rgb(0.27f, 0.18f, 0.13f);
inline const Color kPink = Rgb(1.0f, 0.60f, 0.62f);
inline const Color kTongue = Rgb(0.97f, 0.50f, 0.55f);
inline const Color kGold = Rgb(0.98f, 0.80f, 0.34f);
inline const Color kShadow = Rgb(0.35f, 0.20f, 0.10f, 0.22f);

inline Color WithAlpha(Color c, float a) { return {c.x, c.y, c.z, c.w * a}; }

// The seven bars of a digit, bit 0 first: a top, b top right, c bottom right, d bottom,
// e bottom left, f top left, g middle.
inline constexpr std::array<uint8_t, 10> kDigitBars{0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                    0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The lit bars of `digit` as one shape: capsules of `radius` running along the edges and the
// middle of the box `half` about `center`, in whatever units the caller paints in.
inline Shape DigitShape(int digit, Vec2 center, Vec2 half, float radius) {
  const Vec2 tl = center + Vec2(-half.x, half.y), tr = center + Vec2(half.x, half.y);
  const Vec2 ml = center + Vec2(-half.x, 0), mr = center + Vec2(half.x, 0);
  const Vec2 bl = center + Vec2(-half.x, -half.y), br = center + Vec2(half.x, -half.y);
  const std::array<std::array<Vec2, 2>, 7> bars{
      {{tl, tr}, {tr, mr}, {mr, br}, {bl, br}, {ml, bl}, {tl, ml}, {ml, mr}}};
  std::optional<Shape> s;
  const uint8_t lit = kDigitBars[static_cast<size_t>(((digit % 10) + 10) % 10)];
  for (size_t i = 0; i < bars.size(); ++i) {
    if (!(lit & (1u << i))) continue;
    Shape bar = Capsule(bars[i][0], bars[i][1], radius);
    s = s ? Union(std::move(*s), std::move(bar)) : std::move(bar);
  }
  return *s;
}

// Paints shapes given in design units: `unit` pixels per unit, origin at `center`, y up.
class Pen {
 public:
  Pen(Raster& raster, Vec2 center, float unit) : r_(raster), c_(center), u_(unit) {}

  Shape Place(const Shape& s) const {
    const Vec2 c = c_;
    const float u = u_;
    return {[d = s.distance, c, u](Vec2 p) { return d((p - c) / u) * u; }, c + s.lo * u,
            c + s.hi * u};
  }
  void Fill(const Shape& s, Color color) const { r_.Fill(Place(s), color); }
  void Fill(const Shape& s, const Paint& designPaint) const {
    const Vec2 c = c_;
    const float u = u_;
    r_.Fill(Place(s), [&designPaint, c, u](Vec2 p) { return designPaint((p - c) / u); });
  }
  void Glow(const Shape& s, Color color, float blur) const { r_.Glow(Place(s), color, blur * u_); }
  // The shape with an outline band of `width` under it.
  void Outlined(const Shape& s, Color fill, Color line, float width) const {
    Fill(Grow(s, width), line);
    Fill(s, fill);
  }
  void Outlined(const Shape& s, const Paint& fill, Color line, float width) const {
    Fill(Grow(s, width), line);
    Fill(s, fill);
  }

 private:
  Raster& r_;
  Vec2 c_;
  float u_;
};

}  // namespace art
}  // namespace paw::window
