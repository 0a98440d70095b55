// Room 2: clues and device pictures.
#include <array>
#include <string>
#include <vector>

#include "frontend/art/art.h"

namespace paw::window {
namespace {

using art::Pen;
using art::Rgb;

// The seven strokes of a digit in a one-by-two cell: a top, b top right, c bottom right,
// d bottom, e bottom left, f top left, g middle.
constexpr std::array<std::array<Vec2, 2>, 7> kStrokes = {{
    {{{-0.5f, 1}, {0.5f, 1}}},
    {{{0.5f, 1}, {0.5f, 0}}},
    {{{0.5f, 0}, {0.5f, -1}}},
    {{{-0.5f, -1}, {0.5f, -1}}},
    {{{-0.5f, 0}, {-0.5f, -1}}},
    {{{-0.5f, 1}, {-0.5f, 0}}},
    {{{-0.5f, 0}, {0.5f, 0}}},
}};
// Which strokes each digit uses, bit 0 = a.
constexpr std::array<int, 10> kDigitStrokes = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                               0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// A digit cut into stone: a dark groove with a pale lower lip.
void ScratchDigit(const Pen& pen, int digit, Vec2 at, float width) {
  for (int i = 0; i < 7; ++i) {
    if ((kDigitStrokes[digit] >> i & 1) == 0) continue;
    const Vec2 a = at + kStrokes[i][0];
    const Vec2 b = at + kStrokes[i][1];
    pen.Fill(Capsule(a + Vec2(0, -0.06f), b + Vec2(0, -0.06f), width), Rgb(0.85f, 0.82f, 0.74f, 0.8f));
    pen.Fill(Capsule(a, b, width), Rgb(0.16f, 0.13f, 0.12f, 0.95f));
  }
}

Sprite Single(int size, const std::function<void(Raster&, float)>& paint) {
  Raster r(size, size);
  paint(r, static_cast<float>(size));
  return {std::move(r), {}};
}

// The exit door's first combination, scratched into the wall by someone who left before:
// a paw, then five digits under five wheel marks.
Sprite WallScratch() {
  Raster r(640, 320);
  const Pen pen(r, {320, 150}, 40);
  const int digits[5] = {3, 5, 0, 1, 0};
  for (int i = 0; i < 5; ++i) {
    const Vec2 at{-5.6f + 2.8f * static_cast<float>(i), -0.4f};
    ScratchDigit(pen, digits[i], at, 0.22f);
    // A small wheel above each digit says what the digits are for.
    pen.Fill(Outline(Circle(at + Vec2(0, 2.2f), 0.45f), 0.12f), Rgb(0.16f, 0.13f, 0.12f, 0.9f));
  }
  return {std::move(r), {}};
}

// The rhythm of the true-door switch drawn beside it: three rows of eight lamps; let go at
// three, let go at five, hold on to eight.
Sprite RhythmClue() {
  Raster r(640, 300);
  const Pen pen(r, {320, 150}, 40);
  const Color lit = Rgb(1.0f, 0.82f, 0.3f);
  const Color dark = Rgb(0.22f, 0.2f, 0.24f);
  const Color ink = Rgb(0.95f, 0.93f, 0.86f);
  const int rows[3] = {3, 5, 8};
  for (int row = 0; row < 3; ++row) {
    const float y = 2.5f - 2.5f * static_cast<float>(row);
    for (int i = 0; i < 8; ++i) {
      const Vec2 c{-6.8f + 1.5f * static_cast<float>(i), y};
      pen.Fill(Circle(c, 0.6f), i < rows[row] ? lit : dark);
    }
    const Vec2 mark{6.6f, y};
    if (row < 2) {
      // Let go: an arrow up off the switch.
      pen.Fill(Capsule(mark + Vec2(0, -0.9f), mark + Vec2(0, 0.5f), 0.18f), ink);
      pen.Fill(Polygon({mark + Vec2(-0.6f, 0.3f), mark + Vec2(0.6f, 0.3f), mark + Vec2(0, 1.1f)}), ink);
    } else {
      // Hold on: a filled press mark.
      pen.Fill(Circle(mark, 0.65f), ink);
      pen.Fill(Outline(Circle(mark, 1.0f), 0.14f), ink);
    }
  }
  return {std::move(r), {}};
}

// Inside box 0's lid, found with the puzzle box: the puzzle box with its first button
// pressed, and the three digits its bars stand for on box 1's key dial.
Sprite KeyDialClue() {
  Raster r(640, 320);
  const Pen pen(r, {320, 160}, 40);
  const Color ink = Rgb(0.98f, 0.86f, 0.5f);
  const Color dim = Rgb(0.62f, 0.52f, 0.36f);
  // The puzzle box: a body, three buttons on its front, bars on its top.
  pen.Fill(RoundBox({-5.4f, -0.6f}, {1.9f, 1.2f}, 0.25f), Rgb(0.55f, 0.42f, 0.7f));
  for (int i = 0; i < 3; ++i) {
    const Vec2 c{-6.5f + 1.1f * static_cast<float>(i), -1.1f};
    pen.Fill(Circle(c, 0.36f), i == 0 ? ink : dim);
  }
  for (int i = 0; i < 5; ++i) {
    const float h = 0.4f + 0.25f * static_cast<float>((i * 2) % 3);
    pen.Fill(RoundBox({-6.9f + 0.75f * static_cast<float>(i), 0.6f + h / 2}, {0.2f, h / 2}, 0.08f), ink);
  }
  // The first button's ring says which pattern the digits belong to.
  pen.Fill(Outline(Circle({-6.5f, -1.1f}, 0.6f), 0.12f), ink);
  // An arrow to the digits.
  pen.Fill(Capsule({-3.0f, 0}, {-1.9f, 0}, 0.14f), ink);
  pen.Fill(Polygon({{-1.6f, 0}, {-2.2f, 0.5f}, {-2.2f, -0.5f}}), ink);
  const int digits[3] = {5, 8, 3};
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{-0.2f + 2.6f * static_cast<float>(i), 0};
    // Bar digits: each stroke a raised bar, as on the puzzle box's top.
    for (int k = 0; k < 7; ++k) {
      if ((kDigitStrokes[digits[i]] >> k & 1) == 0) continue;
      const Vec2 a = at + kStrokes[k][0] * 1.6f;
      const Vec2 b = at + kStrokes[k][1] * 1.6f;
      pen.Fill(Capsule(a, b, 0.26f), Rgb(0.3f, 0.2f, 0.12f));
      pen.Fill(Capsule(a, b, 0.18f), ink);
    }
  }
  return {std::move(r), {}};
}

// On the floor of box 1, seen by looking inside: the order to press the buttons of the
// puzzle box once it sits in box 2's slot. Each panel shows the three buttons as they sit
// left to right, the one to press lit; the last press, ringed, confirms.
Sprite PuzzleLockClue() {
  Raster r(640, 320);
  const Pen pen(r, {320, 160}, 40);
  const Color lit = Rgb(1.0f, 0.84f, 0.36f);
  const Color dark = Rgb(0.36f, 0.27f, 0.2f);
  const Color panel = Rgb(0.93f, 0.88f, 0.78f);
  const int presses[7] = {2, 0, 1, 0, 1, 0, 2};
  for (int p = 0; p < 7; ++p) {
    const bool top = p < 4;
    const float x = top ? -5.4f + 3.6f * static_cast<float>(p) : -3.6f + 3.6f * static_cast<float>(p - 4);
    const Vec2 c{x, top ? 1.8f : -1.8f};
    pen.Fill(RoundBox(c, {1.5f, 0.75f}, 0.3f), panel);
    for (int b = 0; b < 3; ++b) {
      pen.Fill(Circle(c + Vec2(-0.95f + 0.95f * static_cast<float>(b), 0), 0.36f),
               b == presses[p] ? lit : dark);
    }
    if (p == 6) pen.Fill(Outline(RoundBox(c, {1.75f, 1.0f}, 0.4f), 0.16f), lit);
    // Small arrows lead from one press to the next.
    if (p != 3 && p != 6) {
      const Vec2 tip = c + Vec2(2.05f, 0);
      pen.Fill(Polygon({tip, tip + Vec2(-0.4f, 0.3f), tip + Vec2(-0.4f, -0.3f)}), panel);
    }
  }
  return {std::move(r), {}};
}

// The number on a box's front, counted from 1 as a player counts.
Sprite BoxNumber(int number) {
  Raster r(128, 128);
  const Pen pen(r, {64, 64}, 20);
  pen.Fill(Circle({0, 0}, 2.9f), Rgb(0.95f, 0.85f, 0.6f));
  pen.Fill(Outline(Circle({0, 0}, 2.6f), 0.18f), Rgb(0.55f, 0.38f, 0.24f));
  for (int k = 0; k < 7; ++k) {
    if ((kDigitStrokes[number] >> k & 1) == 0) continue;
    pen.Fill(Capsule(kStrokes[k][0] * 1.3f, kStrokes[k][1] * 1.3f, 0.22f), Rgb(0.3f, 0.2f, 0.12f));
  }
  return {std::move(r), {}};
}

// A digit printed on a dial wheel's rim: cream on the dark metal.
Sprite DialDigit(int digit) {
  Raster r(96, 128);
  const Pen pen(r, {48, 64}, 40);
  for (int k = 0; k < 7; ++k) {
    if ((kDigitStrokes[digit] >> k & 1) == 0) continue;
    pen.Fill(Capsule(kStrokes[k][0] * 1.15f, kStrokes[k][1] * 1.15f, 0.17f), Rgb(0.98f, 0.93f, 0.78f));
  }
  return {std::move(r), {}};
}

}  // namespace

void AddRoom2Art(PainterTable& table) {
  table["clue_wallScratch"] = [](const WordPainter&) { return WallScratch(); };
  table["clue_rhythm"] = [](const WordPainter&) { return RhythmClue(); };
  // A gold wedge beside a row of dial wheels, pointing at the digits that count.
  table["dialMark"] = [](const WordPainter&) {
    Raster r(96, 128);
    const Pen pen(r, {48, 64}, 40);
    pen.Fill(Polygon({{1.0f, 0}, {-0.9f, 1.2f}, {-0.9f, -1.2f}}), Rgb(0.98f, 0.8f, 0.34f));
    return Sprite{std::move(r), {}};
  };
  for (int d = 0; d <= 9; ++d) {
    table["dialDigit_" + std::to_string(d)] = [d](const WordPainter&) { return DialDigit(d); };
  }
  for (int n = 1; n <= 4; ++n) {
    table["boxNumber_" + std::to_string(n)] = [n](const WordPainter&) { return BoxNumber(n); };
  }
  table["clue_keyDial"] = [](const WordPainter&) { return KeyDialClue(); };
  table["clue_puzzleLock"] = [](const WordPainter&) { return PuzzleLockClue(); };
  table["trueDoorLamp_off"] = [](const WordPainter&) {
    return Single(128, [](Raster& r, float s) {
      r.Fill(Circle({s / 2, s / 2}, s / 2 - 4), Rgb(0.22f, 0.2f, 0.26f));
      r.Fill(Outline(Circle({s / 2, s / 2}, s / 2 - 8), 6), Rgb(0.45f, 0.42f, 0.4f));
    });
  };
  table["trueDoorLamp_on"] = [](const WordPainter&) {
    return Single(128, [](Raster& r, float s) {
      r.Glow(Circle({s / 2, s / 2}, s / 2 - 14), Rgb(1.0f, 0.85f, 0.4f, 0.9f), 12);
      r.Fill(Circle({s / 2, s / 2}, s / 2 - 16), Rgb(1.0f, 0.9f, 0.55f));
    });
  };
}

}  // namespace paw::window
