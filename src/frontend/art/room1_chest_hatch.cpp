// SPDX-License-Identifier: GPL-3.0-or-later
// Room 1: the book chest, the dial switch and the hatch, their clues and device pictures.
#include <string>
#include <vector>

#include "frontend/art/art.h"
#include "frontend/art/clues.h"
#include "room1/solutions.h"

namespace paw::window {
namespace {

using art::Rgb;

const Color kTile = Rgb(0.99f, 0.96f, 0.89f);
const Color kTileEdge = Rgb(0.72f, 0.58f, 0.40f);
const Color kInk = Rgb(0.24f, 0.15f, 0.10f);

// Capitals and digits as pen strokes on a 4 x 6 grid (y up), so that the dials and the tag
// read the same on every machine, with or without a font.
struct Glyph {
  char c;
  std::vector<std::vector<Vec2>> strokes;
};

const std::vector<Vec2> kRing{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6},
                              {1, 6}, {0, 5}, {0, 1}, {1, 0}};
const std::vector<Vec2> kBowl{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}};

const std::vector<Glyph>& Glyphs() {
  // clang-format off
  static const std::vector<Glyph> glyphs = {
      {'0', {kRing, {{3.4f, 4.6f}, {0.6f, 1.4f}}}},
      {'1', {{{1, 5}, {2, 6}, {2, 0}}, {{1, 0}, {3, 0}}}},
      {'2', {{{0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {0, 0}, {4, 0}}}},
      {'3', {{{0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {1.5f, 3}},
             {{3, 3}, {4, 2}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}}},
      {'4', {{{3, 0}, {3, 6}, {0, 2}, {4, 2}}}},
      {'5', {{{4, 6}, {0, 6}, {0, 3.5f}, {3, 3.5f}, {4, 2.5f}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}}},
      {'6', {{{3.5f, 6}, {1.5f, 6}, {0, 4}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.5f}, {3, 3.5f},
              {1, 3.5f}, {0, 2.5f}}}},
      {'7', {{{0, 6}, {4, 6}, {1.5f, 0}}}},
      {'8', {{{1, 3}, {0, 4}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {1, 3}, {0, 2},
              {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}}},
      {'9', {{{0.5f, 0}, {2.5f, 0}, {4, 2}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 3.5f}, {1, 2.5f},
              {3, 2.5f}, {4, 3.5f}}}},
      {'A', {{{0, 0}, {2, 6}, {4, 0}}, {{0.7f, 2}, {3.3f, 2}}}},
      {'B', {kBowl, {{3, 3}, {4, 2}, {4, 1}, {3, 0}, {0, 0}}}},
      {'C', {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}}}},
      {'D', {{{0, 0}, {0, 6}, {2.5f, 6}, {4, 4.5f}, {4, 1.5f}, {2.5f, 0}, {0, 0}}}},
      {'E', {{{4, 6}, {0, 6}, {0, 0}, {4, 0}}, {{0, 3}, {3, 3}}}},
      {'F', {{{4, 6}, {0, 6}, {0, 0}}, {{0, 3}, {3, 3}}}},
      {'G', {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 3}, {2.5f, 3}}}},
      {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
      {'I', {{{1, 6}, {3, 6}}, {{2, 6}, {2, 0}}, {{1, 0}, {3, 0}}}},
      {'J', {{{1, 6}, {4, 6}}, {{3, 6}, {3, 1}, {2, 0}, {1, 0}, {0, 1}}}},
      {'K', {{{0, 0}, {0, 6}}, {{4, 6}, {0, 2}}, {{1.3f, 3.2f}, {4, 0}}}},
      {'L', {{{0, 6}, {0, 0}, {4, 0}}}},
      {'M', {{{0, 0}, {0, 6}, {2, 3}, {4, 6}, {4, 0}}}},
      {'N', {{{0, 0}, {0, 6}, {4, 0}, {4, 6}}}},
      {'O', {kRing}},
      {'P', {kBowl}},
      {'Q', {kRing, {{2.5f, 1.5f}, {4, -0.5f}}}},
      {'R', {kBowl, {{2, 3}, {4, 0}}}},
      {'S', {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 4}, {1, 3}, {3, 3}, {4, 2}, {4, 1}, {3, 0}, {1, 0},
              {0, 1}}}},
      {'T', {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}}},
      {'U', {{{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}}},
      {'V', {{{0, 6}, {2, 0}, {4, 6}}}},
      {'W', {{{0, 6}, {1, 0}, {2, 4}, {3, 0}, {4, 6}}}},
      {'X', {{{0, 0}, {4, 6}}, {{0, 6}, {4, 0}}}},
      {'Y', {{{0, 6}, {2, 3}, {4, 6}}, {{2, 3}, {2, 0}}}},
      {'Z', {{{0, 6}, {4, 6}, {0, 0}, {4, 0}}}},
  };
  // clang-format on
  return glyphs;
}

// `text` in pen strokes, centred on `center`, each character `height` pixels tall.
void Letters(Raster& r, const std::string& text, float height, Vec2 center, Color ink) {
  const float cell = height / 6;
  const float advance = 5.4f * cell;
  const float width = advance * static_cast<float>(text.size()) - 1.4f * cell;
  Vec2 origin = center - Vec2(width / 2, height / 2);
  for (const char c : text) {
    for (const Glyph& g : Glyphs()) {
      if (g.c != c) continue;
      for (const std::vector<Vec2>& stroke : g.strokes) {
        for (size_t i = 1; i < stroke.size(); ++i) {
          r.Fill(Capsule(origin + stroke[i - 1] * cell, origin + stroke[i] * cell, cell * 0.55f),
                 ink);
        }
      }
    }
    origin.x += advance;
  }
}

// One face of a dial drum: an engraved tile with a character that fills most of it.
Sprite DialFace(const std::string& text, int width, int height) {
  Raster r(width, height);
  const Vec2 half(width / 2.0f, height / 2.0f);
  r.Fill(RoundBox(half, half, 4), kTileEdge);
  r.Fill(RoundBox(half, half - Vec2(4, 4), 3),
         VerticalGradient(0, Rgb(0.93f, 0.88f, 0.78f), static_cast<float>(height), kTile));
  Letters(r, text, height * 0.56f, half, kInk);
  return {std::move(r), {}};
}

// A paw print of four toes over a pad.
void Paw(Raster& r, Vec2 c, float s, Color color) {
  r.Fill(Ellipse(c, {s * 0.42f, s * 0.34f}), color);
  const Vec2 toes[4] = {{-0.42f, 0.42f}, {-0.15f, 0.62f}, {0.15f, 0.62f}, {0.42f, 0.42f}};
  for (const Vec2 t : toes) r.Fill(Circle(c + t * s, s * 0.15f), color);
}

// The name tag on the dog's bed: the dog's name in large letters between two paw prints.
Sprite BedName() {
  Raster r(440, 140);
  r.Fill(RoundBox({220, 70}, {218, 68}, 26), Rgb(0.86f, 0.52f, 0.58f));
  r.Fill(RoundBox({220, 70}, {208, 58}, 20), Rgb(1.0f, 0.97f, 0.93f));
  Paw(r, {44, 62}, 44, Rgb(0.86f, 0.52f, 0.58f));
  Paw(r, {396, 62}, 44, Rgb(0.86f, 0.52f, 0.58f));
  Letters(r, clues::BedNameLetters(), 64, {220, 70}, Rgb(0.42f, 0.22f, 0.16f));
  return {std::move(r), {}};
}

// The frame in front of the name dials: one window per drum around the letter it shows, so
// the name reads along the row and the neighbours on each drum only peek in at the sides.
Sprite DialFrame() {
  constexpr int kDials = 6;
  constexpr float kPitch = 175, kWidth = 1024, kHeight = 160;
  Raster r(static_cast<int>(kWidth), static_cast<int>(kHeight));
  for (int i = 0; i < kDials; ++i) {
    const Vec2 c(kWidth / 2 + kPitch * (static_cast<float>(i) - (kDials - 1) / 2.0f), kHeight / 2);
    r.Fill(Outline(RoundBox(c, {46, 66}, 10), 7), Rgb(0.98f, 0.80f, 0.34f));
  }
  return {std::move(r), {}};
}

}  // namespace

std::string clues::BedNameLetters() { return std::string(room1_solutions::kDogName); }

void AddRoom1ChestHatchArt(PainterTable& table) {
  // The dial switch's ten digits, one per face of each drum.
  for (char d = '0'; d <= '9'; ++d) {
    const std::string digit(1, d);
    table["dial_digit_" + digit] = [digit](const WordPainter&) { return DialFace(digit, 96, 70); };
  }
  // The dog's name dials: each face carries one capital letter.
  for (char c = 'A'; c <= 'Z'; ++c) {
    const std::string letter(1, c);
    table["dog_dial_" + letter] = [letter](const WordPainter&) {
      return DialFace(letter, 64, 120);
    };
  }
  table["pet_bed_name"] = [](const WordPainter&) { return BedName(); };
  table["dog_dial_frame"] = [](const WordPainter&) { return DialFrame(); };
}

}  // namespace paw::window
