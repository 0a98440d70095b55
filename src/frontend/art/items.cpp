// SPDX-License-Identifier: GPL-3.0-or-later
// Inventory bar pictures of every item and state, the bar's frames, and the clues painted
// on items.
#include <cmath>
#include <string>
#include <vector>

#include "frontend/art/art.h"
#include "frontend/art/clues.h"
#include "inventory/solutions.h"
#include "room1/solutions.h"
#include "room2/solutions.h"

namespace paw::window {
namespace {

using namespace art;

// Paints the inventory pictures and item clues in code and files each under a sprite name in a
// painter table. AddItemArt wraps plain functions that return a Sprite, so nothing is drawn until
// a table entry is called. Item pictures go through Picture, which hands them a pen in design
// units; clue sheets build their own raster and work in pixels. Clue painters take what they show
// from the solutions headers and where they show it from the clues:: layout functions at the end,
// so picture, lock and layout stay in step.
const Color kWood = Rgb(0.78f, 0.55f, 0.33f);
const Color kDarkWood = Rgb(0.5f, 0.33f, 0.2f);
const Color kMetal = Rgb(0.78f, 0.8f, 0.84f);
const Color kRed = Rgb(0.85f, 0.32f, 0.3f);
const Color kBlue = Rgb(0.42f, 0.64f, 0.95f);
const Color kBone = Rgb(0.98f, 0.94f, 0.84f);
const Color kOrange = Rgb(0.98f, 0.62f, 0.27f);
const Color kYellow = Rgb(1.0f, 0.82f, 0.3f);
const Color kGrey = Rgb(0.58f, 0.6f, 0.55f);
const Color kStone = Rgb(0.66f, 0.64f, 0.6f);
const Color kPurple = Rgb(0.6f, 0.46f, 0.76f);
constexpr float kLine = 3.5f;

// A square picture, design units -50..50 across.
template <class F>
Sprite Picture(int size, F paint) {
  // The pen's origin is the raster's middle and 100 units span its side, so the same numbers fit
  // any size: x = 40 lands at pixel 144 of 160 and at 115.2 of 128. Ink past 50 units falls off
  // the edge.
  Sprite s{Raster(size, size)};
  Pen pen(s.image, {size / 2.0f, size / 2.0f}, size / 100.0f);
  paint(pen);
  return s;
}

// The outline adds kLine on every side, so a stroke is 2 * (r + kLine) units wide in all. Strokes
// are painted one by one: where two meet, the later one's outline cuts across the earlier.
void Line(const Pen& p, Vec2 a, Vec2 b, float r, Color c) {
  p.Outlined(Capsule(a, b, r), c, kCocoa, kLine);
}

// Numbers in rounded bars: the sprites are painted away from the font, so clue digits are
// drawn, `h` tall, centred at `c`.
void Number(const Pen& p, const std::string& digits, Vec2 c, float h, Color color) {
  const float step = h * 0.72f;
  // Centres the whole run: two digits at h = 64 have a step of 46.08 and sit at -23.04 and +23.04,
  // and a single digit lands on c.x. The width counts every character of the string, so pass
  // digits only.
  float x0 = c.x - step * (static_cast<float>(digits.size()) - 1) / 2;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') continue;
    p.Fill(DigitShape(ch - '0', {x0, c.y}, {h * 0.25f, h * 0.5f}, h * 0.08f), color);
    x0 += step;
  }
}

// Joins pad and toes into one shape, so a single fill colours it evenly. At scale s it reaches
// about 0.51s above c but only 0.34s below, so it looks high when c is the middle of a cell.
Shape Paw(Vec2 c, float s) {
  Shape paw = Ellipse(c + Vec2(0, -0.1f * s), {0.3f * s, 0.24f * s});
  const Vec2 toes[] = {{-0.32f, 0.22f}, {-0.12f, 0.38f}, {0.12f, 0.38f}, {0.32f, 0.22f}};
  for (Vec2 t : toes) paw = Union(paw, Ellipse(c + t * s, {0.11f * s, 0.13f * s}));
  return paw;
}

Sprite Book() {
  return Picture(160, [](const Pen& p) {
    // The cream block is offset behind the red cover at the same tilt, so a rim of it shows as the
    // pages.
    p.Outlined(RoundBox({2, 0}, {30, 38}, 4, -8), kCream, kCocoa, kLine);
    p.Outlined(RoundBox({-2, 2}, {30, 38}, 4, -8), kRed, kCocoa, kLine);
    p.Fill(RoundBox({0, 8}, {14, 8}, 3, -8), kGold);
  });
}

Sprite Memo() {
  return Picture(160, [](const Pen& p) {
    p.Outlined(RoundBox({0, 0}, {30, 38}, 3, 6), kCream, kCocoa, kLine);
    for (int i = 0; i < 4; ++i)
      p.Fill(RoundBox({0, 20.0f - i * 13}, {20, 2}, 1, 6), Rgb(0.7f, 0.6f, 0.5f));
  });
}

// Both states share the plate. The dirt is partly transparent so the white shows through, while
// the clean plate has a paw at its centre, the same sign the clue on it uses.
Sprite Plate(bool clean) {
  return Picture(160, [clean](const Pen& p) {
    p.Outlined(Circle({0, 0}, 40), kWhite, kCocoa, kLine);
    p.Fill(Circle({0, 0}, 30), Rgb(0.95f, 0.95f, 0.97f));
    if (clean) {
      p.Fill(Paw({0, 0}, 44), kPink);
    } else {
      p.Fill(Ellipse({-8, 6}, {20, 12}), Rgb(0.5f, 0.38f, 0.26f, 0.85f));
      p.Fill(Ellipse({12, -10}, {14, 9}), Rgb(0.5f, 0.38f, 0.26f, 0.8f));
      p.Fill(Circle({-18, -14}, 5), Rgb(0.5f, 0.38f, 0.26f, 0.8f));
    }
  });
}

// Form 0 is the short stick alone, 1 the two sticks joined, and 2 the joined stick with a hook at
// its upper end. Values other than 0 and 2 draw as form 1.
Sprite Stick(int form) {
  return Picture(160, [form](const Pen& p) {
    if (form == 0) {
      Line(p, {-26, -30}, {26, 30}, 5, kWood);
      return;
    }
    Line(p, {-40, -40}, {0, 0}, 5, kDarkWood);
    Line(p, {0, 0}, {36, 36}, 5, kWood);
    // Painted after both halves, so the metal joint hides the seam where their round ends and
    // outlines overlap at the origin.
    p.Outlined(Circle({0, 0}, 7), kMetal, kCocoa, kLine);
    if (form == 2) {
      p.Outlined(Arc({40, 32}, 9, 5, -60, 200), kMetal, kCocoa, kLine);
    }
  });
}

Sprite Stick2() {
  return Picture(160, [](const Pen& p) {
    // The same stroke as the short stick, told apart by its darker wood and metal tip.
    Line(p, {-26, -30}, {26, 30}, 5, kDarkWood);
    p.Outlined(Circle({26, 30}, 6), kMetal, kCocoa, kLine);
  });
}

Sprite Key() {
  return Picture(160, [](const Pen& p) {
    // Outlining a ring also draws the band inward: the hole of radius 8 shows a cocoa rim and
    // stays open only to 4.5.
    p.Outlined(Subtract(Circle({0, 24}, 16), Circle({0, 24}, 8)), kGold, kCocoa, kLine);
    Line(p, {0, 8}, {0, -36}, 4, kGold);
    p.Outlined(RoundBox({8, -30}, {7, 3}, 1), kGold, kCocoa, kLine);
    p.Outlined(RoundBox({7, -20}, {5, 3}, 1), kGold, kCocoa, kLine);
  });
}

Sprite Oil() {
  return Picture(160, [](const Pen& p) {
    p.Outlined(RoundBox({0, -14}, {22, 22}, 6), kYellow, kCocoa, kLine);
    p.Fill(RoundBox({0, -14}, {22, 7}, 1), kRed);
    p.Outlined(Polygon({{-18, 8}, {18, 8}, {4, 22}, {-4, 22}}), kYellow, kCocoa, kLine);
    Line(p, {0, 22}, {0, 42}, 2.5f, kMetal);
  });
}

Sprite Driver() {
  return Picture(160, [](const Pen& p) {
    Line(p, {-6, -6}, {34, 34}, 3, kMetal);
    // The grip comes second and is thicker, so its round end covers the start of the shaft.
    Line(p, {-34, -34}, {-8, -8}, 9, kOrange);
  });
}

Sprite Bone() {
  return Picture(160, [](const Pen& p) {
    // Shaft and knobs are merged before outlining, so the line runs round the whole bone and not
    // across each joint. The turn is applied once to the merged shape, which keeps the parts
    // together.
    Shape b = Capsule({-26, 0}, {26, 0}, 8);
    for (float x : {-30.0f, 30.0f}) {
      for (float y : {-9.0f, 9.0f}) b = Union(b, Circle({x, y}, 11));
    }
    p.Outlined(Rotated(b, {0, 0}, 20), kBone, kCocoa, kLine);
  });
}

Sprite Scissors() {
  return Picture(160, [](const Pen& p) {
    Line(p, {-4, -6}, {22, 40}, 4, kMetal);
    Line(p, {4, -6}, {-22, 40}, 4, kMetal);
    p.Outlined(Subtract(Circle({-14, -24}, 13), Circle({-14, -24}, 7)), kRed, kCocoa, kLine);
    p.Outlined(Subtract(Circle({14, -24}, 13), Circle({14, -24}, 7)), kRed, kCocoa, kLine);
  });
}

Sprite Ribbon() {
  return Picture(160, [](const Pen& p) {
    // Painted from back to front: tails, loops, then the knot, which hides the inner ends of the
    // other four pieces.
    p.Outlined(Polygon({{-6, -18}, {-22, -40}, {-10, -40}, {0, -20}}), kPink, kCocoa, kLine);
    p.Outlined(Polygon({{6, -18}, {22, -40}, {10, -40}, {0, -20}}), kPink, kCocoa, kLine);
    p.Outlined(Ellipse({-20, 4}, {20, 14}), kPink, kCocoa, kLine);
    p.Outlined(Ellipse({20, 4}, {20, 14}), kPink, kCocoa, kLine);
    p.Outlined(Circle({0, 2}, 9), kTongue, kCocoa, kLine);
  });
}

Sprite Handle() {
  return Picture(160, [](const Pen& p) {
    Line(p, {-22, -20}, {20, 16}, 5, kMetal);
    p.Outlined(Circle({-22, -20}, 11), kMetal, kCocoa, kLine);
    Line(p, {20, 16}, {20, 38}, 7, kDarkWood);
  });
}

Sprite Box() {
  return Picture(160, [](const Pen& p) {
    p.Outlined(RoundBox({0, -6}, {36, 24}, 4), Rgb(0.62f, 0.78f, 0.9f), kCocoa, kLine);
    p.Outlined(RoundBox({0, 20}, {38, 5}, 2), Rgb(0.45f, 0.62f, 0.82f), kCocoa, kLine);
    // Four buttons at x = -24, -8, 8 and 24, with a thinner outline because kLine would swamp
    // circles this small.
    for (int i = 0; i < 4; ++i) p.Outlined(Circle({-24.0f + i * 16, -8}, 5), kYellow, kCocoa, 2);
  });
}

Sprite Hook() {
  return Picture(160, [](const Pen& p) {
    Line(p, {0, 38}, {0, -10}, 4, kMetal);
    // The arc's centre lies one radius to the right of the shaft, so the curve passes through (0,
    // -10), exactly where the shaft ends.
    p.Outlined(Arc({14, -10}, 14, 4, 180, 360), kMetal, kCocoa, kLine);
    p.Outlined(Subtract(Circle({0, 40}, 8), Circle({0, 40}, 4)), kMetal, kCocoa, 2);
  });
}

Sprite Remote() {
  return Picture(160, [](const Pen& p) {
    p.Outlined(RoundBox({0, 0}, {16, 40}, 6, -10), Rgb(0.3f, 0.3f, 0.34f), kCocoa, kLine);
    p.Fill(Circle({3, 26}, 5), kRed);
    for (int i = 0; i < 3; ++i) {
      // A step right also rises 1.5 and a step down also shifts 1.5 right. That slants the grid by
      // about 10 degrees, to go with the tilted body.
      for (int j = 0; j < 3; ++j)
        p.Fill(Circle({-8.0f + j * 8 + i * 1.5f, 8.0f - i * 9 + j * 1.5f}, 2.5f), kWhite);
    }
  });
}

Sprite Disk() {
  return Picture(160, [](const Pen& p) {
    p.Outlined(Circle({0, 0}, 40), Rgb(0.86f, 0.88f, 0.94f), kCocoa, kLine);
    p.Fill(Circle({0, 0}, 24), Rgb(0.98f, 0.72f, 0.76f));
    p.Outlined(Circle({0, 0}, 6), kCocoa, kCocoa, 1);
    p.Fill(Arc({0, 0}, 33, 3, 100, 160), Rgb(1, 1, 1, 0.8f));
  });
}

Sprite Telescope() {
  return Picture(160, [](const Pen& p) {
    // Each tube is thicker than the one before and painted over its end, so the sections look slid
    // into one another.
    Line(p, {-34, -24}, {-10, -8}, 6, Rgb(0.72f, 0.52f, 0.28f));
    Line(p, {-10, -8}, {12, 8}, 9, kGold);
    Line(p, {12, 8}, {32, 22}, 12, Rgb(0.72f, 0.52f, 0.28f));
    p.Fill(Circle({36, 25}, 6), kBlue);
  });
}

Sprite Knob() {
  return Picture(160, [](const Pen& p) {
    p.Outlined(RoundBox({0, -30}, {24, 5}, 2), Rgb(0.82f, 0.64f, 0.28f), kCocoa, kLine);
    Line(p, {0, -24}, {0, -2}, 6, kGold);
    p.Outlined(Circle({0, 14}, 20), kGold, kCocoa, kLine);
    p.Fill(Circle({-7, 21}, 5), Rgb(1, 1, 1, 0.6f));
  });
}

Sprite Nejimaki() {
  return Picture(160, [](const Pen& p) {
    Line(p, {0, 6}, {0, -38}, 4, kGold);
    p.Outlined(Ellipse({-17, 20}, {17, 14}), kGold, kCocoa, kLine);
    p.Outlined(Ellipse({17, 20}, {17, 14}), kGold, kCocoa, kLine);
    p.Fill(Ellipse({-17, 20}, {7, 6}), Rgb(0.85f, 0.62f, 0.2f));
    p.Fill(Ellipse({17, 20}, {7, 6}), Rgb(0.85f, 0.62f, 0.2f));
  });
}

Sprite Valve() {
  return Picture(160, [](const Pen& p) {
    p.Outlined(Subtract(Circle({0, 0}, 36), Circle({0, 0}, 28)), kRed, kCocoa, kLine);
    Line(p, {-30, 0}, {30, 0}, 4, kRed);
    Line(p, {0, -30}, {0, 30}, 4, kRed);
    p.Outlined(Circle({0, 0}, 9), kMetal, kCocoa, kLine);
  });
}

Sprite Clay(bool hot) {
  return Picture(160, [hot](const Pen& p) {
    const Color c = hot ? Rgb(0.98f, 0.62f, 0.4f) : kGrey;
    // The three lumps are one union, so the outline follows the whole blob and no lines show
    // between them.
    p.Outlined(Union(Ellipse({0, -10}, {36, 22}), Union(Circle({-12, 8}, 15), Circle({14, 6}, 13))),
               c, kCocoa, kLine);
    if (hot) {
      for (float x : {-14.0f, 2.0f, 18.0f})
        p.Fill(Arc({x, 36}, 6, 3, 200, 340), Rgb(1, 1, 1, 0.85f));
    }
  });
}

// The tank seat is at the same place in each state: filled when the tank is on, otherwise a faint
// outline marking the gap. `clay` has an effect only together with `tank`.
Sprite Watergun(bool tank, bool clay) {
  return Picture(160, [tank, clay](const Pen& p) {
    p.Outlined(RoundBox({-2, -2}, {30, 10}, 5), kYellow, kCocoa, kLine);
    Line(p, {28, 0}, {44, 0}, 4, kOrange);
    p.Outlined(RoundBox({-20, -22}, {7, 14}, 3, -12), kYellow, kCocoa, kLine);
    if (tank) {
      p.Outlined(RoundBox({0, 20}, {12, 12}, 4), Rgb(0.4f, 0.62f, 0.95f, 0.9f), kCocoa, kLine);
      if (clay) p.Fill(Circle({8, 18}, 5), Rgb(0.98f, 0.62f, 0.4f));
    } else {
      p.Fill(Outline(RoundBox({0, 20}, {12, 12}, 4), 2), Rgb(0.27f, 0.18f, 0.13f, 0.4f));
    }
  });
}

Sprite Tank(bool mended) {
  return Picture(160, [mended](const Pen& p) {
    p.Outlined(RoundBox({0, -4}, {22, 32}, 8), Rgb(0.78f, 0.9f, 1.0f), kCocoa, kLine);
    p.Outlined(RoundBox({0, 32}, {12, 5}, 2), kBlue, kCocoa, kLine);
    if (mended) {
      // The patch sits on the hole's own centre and is larger, 7 against 6, so the mended spot is
      // where the leak was.
      p.Outlined(Circle({10, 0}, 7), Rgb(0.98f, 0.62f, 0.4f), kCocoa, 2);
    } else {
      p.Fill(Circle({10, 0}, 6), kCocoa);
    }
  });
}

Sprite HeartPicture() {
  return Picture(160, [](const Pen& p) {
    p.Outlined(Heart({0, -2}, 70), kRed, kCocoa, kLine);
    p.Fill(Circle({-14, 12}, 6), Rgb(1, 0.85f, 0.85f));
  });
}

Sprite Puzzle() {
  return Picture(160, [](const Pen& p) {
    p.Outlined(RoundBox({0, -8}, {38, 20}, 4), kPurple, kCocoa, kLine);
    // The half height cycles through 6, 9 and 12, giving bars 12, 18, 24, 12 and 18 units tall.
    // They are centred at y = 18, so taller ones also reach further down over the box's top edge
    // at y = 12.
    for (int i = 0; i < 5; ++i)
      p.Outlined(RoundBox({-24.0f + i * 12, 18}, {4, 6.0f + (i % 3) * 3}, 1), kYellow, kCocoa, 2);
  });
}

// A negative `piece` draws the whole tablet, with grooves at -13 and 13 marking its thirds. Pieces
// 0, 1 and 2 all get the same picture here; what sets them apart is painted by SekibanClue.
Sprite Sekiban(int piece) {
  return Picture(160, [piece](const Pen& p) {
    if (piece < 0) {
      p.Outlined(RoundBox({0, 0}, {38, 38}, 4), kStone, kCocoa, kLine);
      p.Fill(RoundBox({-13, 0}, {1, 36}, 0), Rgb(0.45f, 0.42f, 0.4f));
      p.Fill(RoundBox({13, 0}, {1, 36}, 0), Rgb(0.45f, 0.42f, 0.4f));
      return;
    }
    p.Outlined(RoundBox({0, 0}, {14, 38}, 3), kStone, kCocoa, kLine);
    p.Fill(Circle({0, 0}, 6), Rgb(0.45f, 0.42f, 0.4f));
  });
}

// The bar's tile, its selection frame and the pick-up ring.
Sprite Slot() {
  return Picture(128, [](const Pen& p) {
    p.Outlined(RoundBox({0, 0}, {44, 44}, 12), kCream, Rgb(0.45f, 0.33f, 0.25f), 3);
  });
}

Sprite SelectFrame() {
  return Picture(128, [](const Pen& p) {
    // Wide gold first, then narrow white along the same path. Nothing is painted in the middle, so
    // an item behind the frame stays visible.
    p.Fill(Outline(RoundBox({0, 0}, {45, 45}, 13), 7), kGold);
    p.Fill(Outline(RoundBox({0, 0}, {45, 45}, 13), 2.5f), kWhite);
  });
}

Sprite Ring() {
  return Picture(256, [](const Pen& p) {
    // The glow goes under the white ring; painted afterwards, it would tint the crisp line.
    p.Glow(Outline(Circle({0, 0}, 40), 3), Rgb(1, 0.95f, 0.75f, 0.8f), 4);
    p.Fill(Outline(Circle({0, 0}, 40), 2), kWhite);
  });
}

// The box's buttons and the order they must be pressed in, arrows on its bottom.
Shape ArrowShape(Vec2 c, float size, float degrees) {
  // At 0 degrees the arrow points up, 2 * size long and 1.6 * size wide. Turning about `c` keeps
  // its centre in place, and angles run anticlockwise, so 90 points left and 270 right.
  const Shape a = Polygon({{c.x, c.y + size},
                           {c.x - size * 0.8f, c.y},
                           {c.x - size * 0.3f, c.y},
                           {c.x - size * 0.3f, c.y - size},
                           {c.x + size * 0.3f, c.y - size},
                           {c.x + size * 0.3f, c.y},
                           {c.x + size * 0.8f, c.y}});
  return Rotated(a, c, degrees);
}

Sprite BoxArrow(float degrees) {
  return Picture(128, [degrees](const Pen& p) {
    p.Outlined(ArrowShape({0, 0}, 32, degrees), kCocoa, kWhite, 3);
  });
}

Sprite BoxReset() {
  return Picture(128, [](const Pen& p) {
    // The sweep runs past a full turn on purpose: 380 is 20 degrees, which leaves a gap from 20 to
    // 60. The triangle below sits at the 20-degree end and makes the arrowhead.
    p.Fill(Arc({0, 0}, 26, 8, 60, 380), kCocoa);
    p.Fill(Polygon({{26, 20}, {40, 2}, {14, 2}}), kCocoa);
  });
}

// 'L' and 'R' turn the arrow; any other letter, not just one for up, gives the upward arrow.
float ArrowDegrees(char button) { return button == 'L' ? 90 : button == 'R' ? 270 : 0; }

// The box's buttons in the order that opens it, one arrow each, under a paw.
Sprite BoxArrows() {
  Sprite s{Raster(720, 500)};
  // This pen has its origin at the card's centre, for the frame and paw only. The arrows further
  // down use picture pixels from the bottom left, so they go straight to the raster.
  Pen pen(s.image, {360, 250}, 1);
  pen.Fill(RoundBox({0, 0}, {356, 246}, 34), Rgb(0.99f, 0.95f, 0.86f));
  pen.Fill(Outline(RoundBox({0, 0}, {340, 230}, 30), 8), kCocoa);
  pen.Fill(Paw({0, 140}, 80), kPink);
  // The clues:: prefix matters: the bare name is this painter itself. The layout returns one arrow
  // per entry of kBoxButtons, so `i` can index both.
  const std::vector<clues::Arrow> arrows = clues::BoxArrows();
  for (size_t i = 0; i < arrows.size(); ++i) {
    const clues::Arrow& a = arrows[i];
    s.image.Fill(ArrowShape(a.center, a.size, ArrowDegrees(inventory_solutions::kBoxButtons[i])),
                 kCocoa);
    // A smaller arrow over the dark one leaves a border. It is scaled, not inset, so the border is
    // 5 pixels at the tip but only 1.5 along the shaft.
    s.image.Fill(
        ArrowShape(a.center, a.size - 5, ArrowDegrees(inventory_solutions::kBoxButtons[i])), kRed);
  }
  return s;
}

// Clues painted on items. A card's corners are
// rounded off so it reads as paper, not as a hole in the model.
Sprite Card(int w, int h) {
  // The sheet stops 3 pixels short of the raster's edges, and the corners outside its rounding are
  // left unpainted.
  Sprite s{Raster(w, h)};
  Pen pen(s.image, {w / 2.0f, h / 2.0f}, 1);
  pen.Fill(RoundBox({0, 0}, {w / 2.0f - 3, h / 2.0f - 3}, 24), Rgb(0.99f, 0.96f, 0.88f));
  return s;
}

// The book dials' heights as five books on a shelf: short for low, tall for high.
Sprite MemoBooks() {
  Sprite s = Card(512, 512);
  // With origin 0 and unit 1, pen units are picture pixels, so the clues:: positions can be used
  // as they are.
  Pen pen(s.image, {0, 0}, 1);
  // Indexed by dial height, lowest first. A new height in the solutions needs its own entry here,
  // since a missing one would be 0 and paint a book without height.
  const float heights[room1_solutions::kBookDialHeights] = {90, 160, 230};
  const Color colours[] = {kRed, kBlue, Rgb(0.45f, 0.72f, 0.45f), kGold, kPurple};
  // The board is centred 6 below the shelf line with a half height of 6, so its top edge is
  // exactly kMemoShelfTop, where the books stand.
  pen.Fill(RoundBox({256, clues::kMemoShelfTop - 6}, {220, 6}, 2), kCocoa);
  for (size_t i = 0; i < room1_solutions::kBookDials.size(); ++i) {
    const float h = heights[room1_solutions::kBookDials[i]];
    const float x = clues::MemoBookX(static_cast<int>(i));
    // Centred half its height above the shelf, so the foot stays put and only the top moves: a
    // height of 160 runs from y = 92 to 252.
    pen.Outlined(RoundBox({x, clues::kMemoShelfTop + h / 2}, {30, h / 2}, 5), colours[i % 5],
                 kCocoa, 5);
  }
  return s;
}

// The TV shelf's button panel as the player faces it, over its doors, the buttons to press
// marked with a paw.
Sprite MemoGrid() {
  Sprite s = Card(512, 512);
  Pen pen(s.image, {0, 0}, 1);
  // The panel over the shelf's two sliding doors, so the drawing reads one way up only.
  const Color wood = Rgb(0.86f, 0.74f, 0.58f);
  pen.Fill(RoundBox({256, 300}, {200, 196}, 20), wood);
  for (const float x : {152.0f, 360.0f}) {
    pen.Outlined(RoundBox({x, 62}, {98, 42}, 8), wood, kCocoa, 4);
    // Each knob sits on its door's inner side, at x = 232 and 280, so the two meet in the middle.
    pen.Fill(Circle({x + (x < 256 ? 80.0f : -80.0f), 62}, 9), kGold);
  }
  for (int row = 0; row < room1_solutions::kShelfRows; ++row) {
    for (int col = 0; col < room1_solutions::kShelfColumns; ++col) {
      // Buttons are numbered along the rows from the top left, which must match the numbering in
      // kShelfButtons. With four columns, row 1, column 2 is button 6.
      const int button = row * room1_solutions::kShelfColumns + col;
      bool on = false;
      for (int b : room1_solutions::kShelfButtons) on = on || b == button;
      const Vec2 c = clues::MemoGridCell(row, col);
      const float half = clues::kMemoGridCellHalf;
      pen.Outlined(RoundBox(c, {half, half}, 6), on ? kPink : kWhite, kCocoa, 4);
      // The small drop offsets the paw's taller upper half, so it looks centred in its cell.
      if (on) pen.Fill(Paw(c + Vec2(0, -3), 50), kRed);
    }
  }
  return s;
}

// The paws in the order they are pressed, read in rows like a page, six pink paws around.
Sprite PlatePaws() {
  Sprite s{Raster(512, 512)};
  Pen pen(s.image, {256, 256}, 1);
  for (int i = 0; i < 6; ++i) {
    // Starts at the top and goes clockwise in steps of 60 degrees. This ring is decoration: it is
    // six paws however long the answer is, and the order is told only by the digits inside.
    const float a = 90 - static_cast<float>(i) * 60;
    pen.Fill(Paw({175 * std::cos(glm::radians(a)), 175 * std::sin(glm::radians(a))}, 60), kPink);
  }
  const std::vector<clues::DigitBox> digits = clues::PlatePawDigits();
  for (size_t i = 0; i < digits.size(); ++i) {
    // kPawOrder holds digit characters, so '0' is taken off to get the number DigitShape expects.
    const int d = room1_solutions::kPawOrder[i] - '0';
    s.image.Fill(DigitShape(d, digits[i].center, digits[i].half, 7), kCocoa);
  }
  return s;
}

// The tablet pieces: the exit door's second combination across the whole, each piece with
// its share. Each digit is cut inside a carved ring, so the pieces line up by their rings too.
Sprite SekibanClue(int piece) {
  // The whole is 768 pixels wide and each piece a 256-pixel slice of it, so three pieces side by
  // side repeat the full picture.
  const int w = piece < 0 ? 768 : 256;
  Sprite s{Raster(w, 768)};
  const float shift = piece < 0 ? 0 : static_cast<float>(piece) * 256;
  const std::vector<clues::DigitBox> digits = clues::TabletDigits();
  for (size_t i = 0; i < digits.size(); ++i) {
    // Moves the digit from the whole tablet into this slice. With four digits the second is at x =
    // 288, which becomes 32 on piece 1.
    const Vec2 c = digits[i].center - Vec2(shift, 0);
    // Digits centred up to 80 pixels outside are still painted, so a ring crossing a cut appears
    // on both pieces. In the same example, piece 0 keeps the digit at 288 and shows the ring's
    // left part at its right edge.
    if (c.x < -80 || c.x > static_cast<float>(w) + 80) continue;
    s.image.Fill(Outline(Circle(c, 84), 10), Rgb(0.3f, 0.27f, 0.24f));
    // Bold, dark bars: the tablet is seen small and turned, and grey on grey fades.
    s.image.Fill(DigitShape(room2_solutions::kDoorTrue[i], c, digits[i].half, 15),
                 Rgb(0.16f, 0.13f, 0.11f));
  }
  return s;
}

Sprite PuzzleButtonNumber(int n) {
  Sprite s{Raster(128, 128)};
  Pen pen(s.image, {64, 64}, 1);
  pen.Fill(Outline(Circle({0, 0}, 54), 5), kWhite);
  // Here the pen's unit is one pixel, so the number is 64 pixels tall inside the ring of radius
  // 54.
  Number(pen, std::to_string(n), {0, 0}, 64, kWhite);
  return s;
}

void AddItemClueArt(PainterTable& table) {
  table["clue_memo_books"] = [](const WordPainter&) -> std::optional<Sprite> {
    return MemoBooks();
  };
  table["clue_memo_grid"] = [](const WordPainter&) -> std::optional<Sprite> { return MemoGrid(); };
  table["clue_plate_paws"] = [](const WordPainter&) -> std::optional<Sprite> {
    return PlatePaws();
  };
  table["clue_sekiban_full"] = [](const WordPainter&) -> std::optional<Sprite> {
    return SekibanClue(-1);
  };
  for (int i = 0; i < 3; ++i) {
    // `i` is captured by value because the painter runs after the loop has ended; a reference
    // would dangle.
    table["clue_sekiban_" + std::to_string(i)] = [i](const WordPainter&) -> std::optional<Sprite> {
      return SekibanClue(i);
    };
    table["puzzle_btn_" + std::to_string(i)] = [i](const WordPainter&) -> std::optional<Sprite> {
      // Sprite names count from 0 but the numbers shown count from 1, so "puzzle_btn_0" reads 1.
      return PuzzleButtonNumber(i + 1);
    };
  }
}

}  // namespace

// Spines are 80 apart from x = 96, which centres a row of five on 256. MemoBooks paints them 60
// wide, so a wider book needs a wider step.
float clues::MemoBookX(int book) { return 256 - 160 + static_cast<float>(book) * 80; }

// One box per entry of kPawOrder, so PlatePaws can index both alike. Entry 4 falls in row 1,
// column 1, at (256, 202). A third row would be at y = 102 and run into the ring of paws.
std::vector<clues::DigitBox> clues::PlatePawDigits() {
  std::vector<DigitBox> boxes;
  const size_t n = room1_solutions::kPawOrder.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t cellRow = i / 3;  // three paws to a row
    const float col = static_cast<float>(i % 3), row = static_cast<float>(cellRow);
    boxes.push_back({{256 - 76 + col * 76, 256 + 46 - row * 100}, {17, 34}});
  }
  return boxes;
}

// Centres the row on x = 360: three buttons stand at 264, 360 and 456. A sideways arrow is 88
// long, so the step of 96 leaves 8 between neighbours; eight buttons would run off the picture. An
// empty list never reaches n - 1, which would wrap around.
std::vector<clues::Arrow> clues::BoxArrows() {
  std::vector<Arrow> arrows;
  const size_t n = inventory_solutions::kBoxButtons.size();
  for (size_t i = 0; i < n; ++i) {
    arrows.push_back(
        {{360 + 96 * (static_cast<float>(i) - static_cast<float>(n - 1) / 2), 200}, 44});
  }
  return arrows;
}

// Shares the width equally and puts each digit in the middle of its share, alternately 100 above
// and below the centre line. With four digits the first two are at (96, 484) and (288, 284). These
// are positions on the whole tablet; SekibanClue shifts them for a piece.
std::vector<clues::DigitBox> clues::TabletDigits() {
  std::vector<DigitBox> boxes;
  const size_t n = room2_solutions::kDoorTrue.size();
  const float step = 768 / static_cast<float>(n);
  for (size_t i = 0; i < n; ++i) {
    boxes.push_back(
        {{step * (static_cast<float>(i) + 0.5f), 384 + (i % 2 ? -100.0f : 100.0f)}, {32, 62}});
  }
  return boxes;
}

// Cells are 92 apart and a four by four grid is centred on (256, 300), from (118, 438) at the top
// left to (394, 162). Rows are subtracted because y points up while they count from the top.
Vec2 clues::MemoGridCell(int row, int column) {
  return {256 - 138.0f + static_cast<float>(column) * 92,
          300 + 138.0f - static_cast<float>(row) * 92};
}

void AddItemArt(PainterTable& table) {
  // State variants are bound here as small lambdas, so the table sees one sprite name per look and
  // callers never pass flags.
  const std::vector<std::pair<std::string, std::function<Sprite()>>> pictures = {
      {"item_slot", Slot},
      {"item_select", SelectFrame},
      {"item_ring", Ring},
      {"image_plate", [] { return Plate(false); }},
      {"image_plate_a", [] { return Plate(true); }},
      {"image_book", Book},
      {"image_stick", [] { return Stick(0); }},
      {"image_stickLong", [] { return Stick(1); }},
      {"image_stickHook", [] { return Stick(2); }},
      {"image_stick2", Stick2},
      {"image_key", Key},
      {"image_oil", Oil},
      {"image_memo", Memo},
      {"image_driver", Driver},
      {"image_bone", Bone},
      {"image_scissors", Scissors},
      {"image_ribbon", Ribbon},
      {"image_handle", Handle},
      {"image_box", Box},
      {"image_hook", Hook},
      {"image_remote", Remote},
      {"image_disk", Disk},
      {"image_telescope", Telescope},
      {"image_knob", Knob},
      {"image_nejimaki", Nejimaki},
      {"image_valve", Valve},
      {"image_clay", [] { return Clay(false); }},
      {"image_clay_a", [] { return Clay(true); }},
      {"image_watergun", [] { return Watergun(true, false); }},
      {"image_watergun_noTank", [] { return Watergun(false, false); }},
      {"image_watergun_tank_clay", [] { return Watergun(true, true); }},
      {"image_tank", [] { return Tank(false); }},
      {"image_tank_a", [] { return Tank(true); }},
      {"image_heart", HeartPicture},
      {"image_puzzle", Puzzle},
      {"image_sekiban0", [] { return Sekiban(0); }},
      {"image_sekiban1", [] { return Sekiban(1); }},
      {"image_sekiban2", [] { return Sekiban(2); }},
      {"image_sekiban_full", [] { return Sekiban(-1); }},
      {"box_arrow_left", [] { return BoxArrow(90); }},
      {"box_arrow_right", [] { return BoxArrow(270); }},
      {"box_arrow_up", [] { return BoxArrow(0); }},
      {"box_reset", BoxReset},
      {"clue_box_arrows", BoxArrows},
  };
  for (const auto& picture : pictures) {
    // The function is copied into the painter because `pictures` is local and gone once this
    // returns. The WordPainter goes unused, since these pictures have no text. An entry already
    // under the same name is replaced.
    table[picture.first] = [paint = picture.second](const WordPainter&) -> std::optional<Sprite> {
      return paint();
    };
  }
  AddItemClueArt(table);
}

}  // namespace paw::window
