// SPDX-License-Identifier: GPL-3.0-or-later
// Room 1: the small interactions, the high shelf and the ladder, their clues and pictures.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/art/art.h"
#include "frontend/art/clues.h"
#include "room1/solutions.h"

namespace paw::window {
namespace {

using art::kCocoa;
using art::kCream;
using art::kWhite;
using art::Rgb;
using art::WithAlpha;

const Color kLine = Rgb(0.35f, 0.22f, 0.14f);

Sprite Canvas(int w, int h, const std::function<void(Raster&)>& paint) {
  Sprite s{Raster(w, h)};
  paint(s.image);
  return s;
}

// A paw print: the big pad and four toes, `size` design units across.
Shape Paw(Vec2 c, float size) {
  const float u = size / 100;
  Shape s = Ellipse(c + Vec2(0, -18) * u, Vec2(30, 25) * u);
  const std::array<Vec2, 4> toes{Vec2(-36, 14), Vec2(-13, 36), Vec2(13, 36), Vec2(36, 14)};
  for (const Vec2 t : toes) s = Union(s, Ellipse(c + t * u, Vec2(12, 15) * u));
  return s;
}

// A digit of seven rounded bars, `h` tall with its centre at `c`.
Shape Digit(int digit, Vec2 c, float h, float thickness) {
  return art::DigitShape(digit, c, {h * 0.3f - thickness / 2, (h - thickness) / 2}, thickness / 2);
}

// The digit a paw button carries, in cream with a dark rim.
Sprite PawDigit(int digit) {
  return Canvas(96, 96, [digit](Raster& r) {
    const Shape d = Digit(digit, {48, 48}, 64, 11);
    r.Fill(Grow(d, 6), kCocoa);
    r.Fill(d, kCream);
  });
}

// The clean plate in the hollow: a paw over the digits of the paws to press, in rows.
Sprite PlateClean() {
  return Canvas(256, 256, [](Raster& r) {
    r.Fill(RoundBox({128, 128}, {120, 120}, 26), Rgb(0.86f, 0.86f, 0.84f));
    r.Fill(Outline(RoundBox({128, 128}, {112, 112}, 22), 4), Rgb(0.6f, 0.6f, 0.58f));
    r.Fill(Paw({128, 196}, 60), Rgb(0.93f, 0.55f, 0.45f));
    const std::vector<clues::DigitBox> digits = clues::HollowPlateDigits();
    for (size_t i = 0; i < digits.size(); ++i) {
      const Shape d = art::DigitShape(room1_solutions::kPawOrder[i] - '0', digits[i].center,
                                      digits[i].half, 4.5f);
      r.Fill(Grow(d, 3), kWhite);
      r.Fill(d, kCocoa);
    }
  });
}

// The dirty plate: the same metal under brown grime.
Sprite PlateDirty() {
  return Canvas(256, 256, [](Raster& r) {
    r.Fill(RoundBox({128, 128}, {120, 120}, 26), Rgb(0.55f, 0.47f, 0.36f));
    const std::array<Vec3, 6> blots{Vec3(70, 80, 50),  Vec3(170, 170, 60), Vec3(180, 70, 40),
                                    Vec3(90, 180, 45), Vec3(128, 128, 55), Vec3(40, 140, 30)};
    for (const Vec3 b : blots) {
      r.Fill(Circle({b.x, b.y}, b.z), Rgb(0.38f, 0.29f, 0.2f, 0.7f));
    }
  });
}

// Grime on the loft wall, thick enough to hide the writing under it.
Sprite WallDirt() {
  return Canvas(320, 256, [](Raster& r) {
    r.Fill(RoundBox({160, 128}, {150, 118}, 60), Rgb(0.42f, 0.33f, 0.24f, 0.96f));
    const std::array<Vec3, 7> blots{Vec3(60, 200, 50),  Vec3(260, 60, 55), Vec3(150, 130, 70),
                                    Vec3(250, 200, 45), Vec3(70, 60, 45),  Vec3(200, 120, 40),
                                    Vec3(110, 180, 35)};
    for (const Vec3 b : blots) r.Fill(Circle({b.x, b.y}, b.z), Rgb(0.3f, 0.22f, 0.15f, 0.9f));
    for (int i = 0; i < 4; ++i) {
      const float x = 80 + 55 * static_cast<float>(i);
      r.Fill(Capsule({x, 40}, {x + 4, 4}, 7), Rgb(0.32f, 0.24f, 0.17f, 0.85f));
    }
  });
}

// The writing the water uncovers: a heart, and an arrow down to a loose board.
Sprite WallWriting() {
  return Canvas(320, 256, [](Raster& r) {
    const Color ink = Rgb(0.62f, 0.2f, 0.22f);
    r.Fill(Grow(Heart({110, 170}, 70), 5), WithAlpha(kWhite, 0.6f));
    r.Fill(Heart({110, 170}, 70), Rgb(0.93f, 0.4f, 0.42f));
    r.Fill(Capsule({220, 215}, {220, 95}, 9), ink);
    r.Fill(Polygon({{190, 105}, {250, 105}, {220, 60}}), ink);
    r.Fill(RoundBox({160, 30}, {130, 16}, 5), Rgb(0.8f, 0.64f, 0.45f));
    r.Fill(Outline(RoundBox({160, 30}, {130, 16}, 5), 4), ink);
    r.Fill(Heart({220, 30}, 18), Rgb(0.93f, 0.4f, 0.42f));
  });
}

// Inside the high shelf: the pet mat lifted off the button it hides.
Sprite ShelfClue() {
  return Canvas(256, 256, [](Raster& r) {
    r.Fill(RoundBox({128, 128}, {124, 124}, 16), Rgb(1.0f, 0.96f, 0.88f));
    r.Fill(Outline(RoundBox({128, 128}, {118, 118}, 12), 5), kLine);
    // The mat, tipped up at one corner.
    const Shape mat = RoundBox({118, 150}, {80, 40}, 14, 12);
    r.Fill(Grow(mat, 4), kLine);
    r.Fill(mat, Rgb(0.55f, 0.72f, 0.5f));
    r.Fill(Paw({112, 150}, 50), Rgb(0.95f, 0.92f, 0.85f));
    // The button under it, marked with an arrow.
    r.Fill(Ellipse({140, 62}, {34, 14}), Rgb(0.72f, 0.72f, 0.7f));
    r.Fill(Ellipse({140, 68}, {24, 10}), Rgb(0.93f, 0.35f, 0.3f));
    r.Fill(Capsule({215, 105}, {178, 72}, 7), Rgb(0.93f, 0.35f, 0.3f));
    r.Fill(Polygon({{160, 58}, {190, 66}, {172, 88}}), Rgb(0.93f, 0.35f, 0.3f));
  });
}

// The dark surround of the telescope view, with a round hole for the lens.
Sprite TelescopeMask() {
  return Canvas(540, 960, [](Raster& r) {
    r.FillAll([](Vec2 p) {
      const float d = glm::length(p - Vec2(270, 480)) - 240;
      return Rgb(0, 0, 0, std::clamp(d / 3 + 0.5f, 0.0f, 1.0f));
    });
  });
}

// The lens ring with its sighting ticks; clear in the middle.
Sprite TelescopeRing() {
  return Canvas(512, 512, [](Raster& r) {
    const Vec2 c{256, 256};
    r.Fill(Outline(Circle(c, 236), 28), Rgb(0.55f, 0.42f, 0.22f));
    r.Fill(Outline(Circle(c, 222), 4), Rgb(0.9f, 0.78f, 0.45f));
    for (int i = 0; i < 4; ++i) {
      const float a = glm::radians(90.0f * static_cast<float>(i));
      const Vec2 dir{std::cos(a), std::sin(a)};
      r.Fill(Capsule(c + dir * 200.0f, c + dir * 170.0f, 3), WithAlpha(kWhite, 0.8f));
    }
  });
}

// What the lens shows before it settles: a soft blur.
Sprite TelescopeMosaic() {
  return Canvas(512, 512, [](Raster& r) {
    r.Fill(Circle({256, 256}, 236),
           RadialGradient({256, 256}, 236, Rgb(0.9f, 0.82f, 0.7f), Rgb(0.55f, 0.45f, 0.35f)));
    const std::array<Vec3, 5> blobs{Vec3(180, 300, 70), Vec3(320, 220, 80), Vec3(250, 360, 50),
                                    Vec3(300, 330, 60), Vec3(200, 180, 55)};
    for (const Vec3 b : blobs) {
      r.Fill(Circle({b.x, b.y}, b.z), RadialGradient({b.x, b.y}, b.z, Rgb(0.8f, 0.62f, 0.45f, 0.7f),
                                                     Rgb(0.8f, 0.62f, 0.45f, 0)));
    }
  });
}

}  // namespace

std::vector<clues::DigitBox> clues::HollowPlateDigits() {
  std::vector<DigitBox> boxes;
  for (size_t i = 0; i < room1_solutions::kPawOrder.size(); ++i) {
    const size_t row = i / 3;  // three paws to a row
    const float x = 48 + static_cast<float>(i % 3) * 80;
    boxes.push_back({{x, 118 - 68 * static_cast<float>(row)}, {9.9f, 19.5f}});
  }
  return boxes;
}

void AddRoom1OthersArt(PainterTable& table) {
  for (const int digit : {2, 3, 5, 8, 9}) {
    table["paw_digit_" + std::to_string(digit)] = [digit](const WordPainter&) {
      return PawDigit(digit);
    };
  }
  table["ladder_plate_clean"] = [](const WordPainter&) { return PlateClean(); };
  table["ladder_plate_dirty"] = [](const WordPainter&) { return PlateDirty(); };
  table["wall_dirt"] = [](const WordPainter&) { return WallDirt(); };
  table["wall_writing"] = [](const WordPainter&) { return WallWriting(); };
  table["shelf_clue"] = [](const WordPainter&) { return ShelfClue(); };
  table["telescope_mask"] = [](const WordPainter&) { return TelescopeMask(); };
  table["telescope_ring"] = [](const WordPainter&) { return TelescopeRing(); };
  table["telescope_mosaic"] = [](const WordPainter&) { return TelescopeMosaic(); };
}

}  // namespace paw::window
