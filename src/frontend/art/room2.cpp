// SPDX-License-Identifier: GPL-3.0-or-later
// Room 2: clues and device pictures.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/art/art.h"
#include "frontend/art/clues.h"
#include "inventory/puzzle_patterns.h"
#include "room2/solutions.h"

namespace paw::window {
namespace {

using art::Pen;
using art::Rgb;

namespace answer = room2_solutions;

constexpr float kBarPixels = 40;
const Color kGroove = Rgb(0.16f, 0.13f, 0.12f, 0.95f);

// A digit cut into stone: a dark groove with a pale lower lip.
void ScratchDigit(Raster& r, int digit, const clues::DigitBox& box, float width) {
  r.Fill(art::DigitShape(digit, box.center + Vec2(0, -2.4f), box.half, width),
         Rgb(0.85f, 0.82f, 0.74f, 0.8f));
  r.Fill(art::DigitShape(digit, box.center, box.half, width), kGroove);
}

Sprite Single(int size, const std::function<void(Raster&, float)>& paint) {
  Raster r(size, size);
  paint(r, static_cast<float>(size));
  return {std::move(r), {}};
}

// The presses that enter the puzzle lock's answer from a fresh start: the checking button
// first (a new entry begins with its digit), then the button of each digit, then the check.
std::vector<int> PuzzlePresses() {
  std::vector<int> presses{answer::kPuzzleConfirm};
  for (const char d : answer::kPuzzleEntry.substr(answer::kPuzzleRestart.size())) {
    for (size_t b = 0; b < answer::kPuzzleDigits.size(); ++b) {
      if (answer::kPuzzleDigits[b] == std::string_view(&d, 1))
        presses.push_back(static_cast<int>(b));
    }
  }
  presses.push_back(answer::kPuzzleConfirm);
  return presses;
}

// The exit door's first combination, scratched into the wall by someone who left before:
// a paw, then five digits under five wheel marks.
Sprite WallScratch() {
  Raster r(640, 320);
  const std::vector<clues::DigitBox> digits = clues::WallScratchDigits();
  for (size_t i = 0; i < digits.size(); ++i) {
    ScratchDigit(r, answer::kDoorNormal[i], digits[i], 8.8f);
    // A small wheel above each digit says what the digits are for.
    r.Fill(Outline(Circle(digits[i].center + Vec2(0, 88), 18), 4.8f),
           Rgb(0.16f, 0.13f, 0.12f, 0.9f));
  }
  return {std::move(r), {}};
}

// The rhythm of the true-door switch drawn beside it: three rows of eight lamps; let go at
// three, let go at five, hold on to eight.
Sprite RhythmClue() {
  Raster r(640, 300);
  const Color lit = Rgb(1.0f, 0.82f, 0.3f);
  const Color dark = Rgb(0.22f, 0.2f, 0.24f);
  const Color ink = Rgb(0.95f, 0.93f, 0.86f);
  const int rows = clues::RhythmRows();
  for (int row = 0; row < rows; ++row) {
    for (int i = 0; i < clues::kRhythmLamps; ++i) {
      r.Fill(Circle(clues::RhythmLamp(row, i), 24),
             i < answer::kTrueDoorRhythm[static_cast<size_t>(row)] ? lit : dark);
    }
    const Vec2 mark = clues::RhythmMark(row);
    if (row + 1 < rows) {
      // Let go: an arrow up off the switch.
      r.Fill(Capsule(mark + Vec2(0, -36), mark + Vec2(0, 20), 7.2f), ink);
      r.Fill(Polygon({mark + Vec2(-24, 12), mark + Vec2(24, 12), mark + Vec2(0, 44)}), ink);
    } else {
      // Hold on: a filled press mark.
      r.Fill(Circle(mark, 26), ink);
      r.Fill(Outline(Circle(mark, 40), 5.6f), ink);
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
  // The bars as the first button stands them, seen from the front: each column as tall as its
  // tallest bar.
  for (int column = 0; column < puzzle_patterns::kBarsPerRow; ++column) {
    float top = puzzle_patterns::kDown;
    for (int bar = column; bar < puzzle_patterns::kBars; bar += puzzle_patterns::kBarsPerRow) {
      top = std::max(top, puzzle_patterns::kHeights[0][static_cast<size_t>(bar)]);
    }
    if (top <= puzzle_patterns::kDown) continue;
    const float h = kBarPixels * (0.3f + (top - 0.008f) * 100);
    const Vec2 base = clues::KeyDialBarBase(column);
    r.Fill(RoundBox(base + Vec2(0, h / 2), {8, h / 2}, 3.2f), ink);
  }
  // The first button's ring says which pattern the digits belong to.
  pen.Fill(Outline(Circle({-6.5f, -1.1f}, 0.6f), 0.12f), ink);
  // An arrow to the digits.
  pen.Fill(Capsule({-3.0f, 0}, {-1.9f, 0}, 0.14f), ink);
  pen.Fill(Polygon({{-1.6f, 0}, {-2.2f, 0.5f}, {-2.2f, -0.5f}}), ink);
  const std::vector<clues::DigitBox> digits = clues::KeyDialDigits();
  for (size_t i = 0; i < digits.size(); ++i) {
    // Bar digits: each stroke a raised bar, as on the puzzle box's top.
    r.Fill(art::DigitShape(answer::kKeyDial[i], digits[i].center, digits[i].half, 10.4f),
           Rgb(0.3f, 0.2f, 0.12f));
    r.Fill(art::DigitShape(answer::kKeyDial[i], digits[i].center, digits[i].half, 7.2f), ink);
  }
  return {std::move(r), {}};
}

// On the floor of box 1, seen by looking inside: the order to press the buttons of the
// puzzle box once it sits in box 2's slot. Each panel shows the three buttons as they sit
// left to right, the one to press lit; the last press, ringed, confirms.
Sprite PuzzleLockClue() {
  Raster r(640, 320);
  const Color lit = Rgb(1.0f, 0.84f, 0.36f);
  const Color dark = Rgb(0.36f, 0.27f, 0.2f);
  const Color panel = Rgb(0.93f, 0.88f, 0.78f);
  const std::vector<int> presses = PuzzlePresses();
  const int n = static_cast<int>(presses.size());
  for (int p = 0; p < n; ++p) {
    const Vec2 c = clues::PuzzleLockButton(p, 1);
    r.Fill(RoundBox(c, {60, 30}, 12), panel);
    for (int b = 0; b < 3; ++b) {
      r.Fill(Circle(clues::PuzzleLockButton(p, b), 14.4f),
             b == presses[static_cast<size_t>(p)] ? lit : dark);
    }
    if (p == n - 1) r.Fill(Outline(RoundBox(c, {70, 40}, 16), 6.4f), lit);
    // Small arrows lead from one press to the next along each row.
    if (p + 1 < n && clues::PuzzleLockButton(p + 1, 1).y == c.y) {
      const Vec2 tip = c + Vec2(82, 0);
      r.Fill(Polygon({tip, tip + Vec2(-16, 12), tip + Vec2(-16, -12)}), panel);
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
  pen.Fill(art::DigitShape(number, {0, 0}, {0.65f, 1.3f}, 0.22f), Rgb(0.3f, 0.2f, 0.12f));
  return {std::move(r), {}};
}

// A digit printed on a dial wheel's rim: cream on the dark metal.
Sprite DialDigit(int digit) {
  Raster r(96, 128);
  const Pen pen(r, {48, 64}, 40);
  pen.Fill(art::DigitShape(digit, {0, 0}, {0.575f, 1.15f}, 0.17f), Rgb(0.98f, 0.93f, 0.78f));
  return {std::move(r), {}};
}

}  // namespace

std::vector<clues::DigitBox> clues::WallScratchDigits() {
  std::vector<DigitBox> boxes;
  const size_t n = room2_solutions::kDoorNormal.size();
  for (size_t i = 0; i < n; ++i) {
    boxes.push_back(
        {{320 + 112 * (static_cast<float>(i) - static_cast<float>(n - 1) / 2), 134}, {20, 40}});
  }
  return boxes;
}

std::vector<clues::DigitBox> clues::KeyDialDigits() {
  std::vector<DigitBox> boxes;
  for (size_t i = 0; i < room2_solutions::kKeyDial.size(); ++i) {
    boxes.push_back({{312 + 104 * static_cast<float>(i), 160}, {32, 64}});
  }
  return boxes;
}

Vec2 clues::KeyDialBarBase(int column) {
  return {320 + 40 * (-6.9f + 0.75f * static_cast<float>(column)), 160 + 40 * 0.6f};
}

int clues::PuzzleLockPresses() { return static_cast<int>(PuzzlePresses().size()); }

// The presses in two rows, the first one longer; the buttons of a press 38 px apart.
Vec2 clues::PuzzleLockButton(int press, int button) {
  const int n = PuzzleLockPresses();
  const int top = (n + 1) / 2;
  const bool first = press < top;
  const int inRow = first ? top : n - top;
  const int k = first ? press : press - top;
  const float x = 320 + 144 * (static_cast<float>(k) - static_cast<float>(inRow - 1) / 2);
  return {x + 38 * static_cast<float>(button - 1), first ? 232.0f : 88.0f};
}

int clues::RhythmRows() { return static_cast<int>(room2_solutions::kTrueDoorRhythm.size()); }

Vec2 clues::RhythmLamp(int row, int lamp) {
  return {48 + 60 * static_cast<float>(lamp), 250 - 100 * static_cast<float>(row)};
}

Vec2 clues::RhythmMark(int row) { return {584, 250 - 100 * static_cast<float>(row)}; }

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
