// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in dot font: letters where their dots say, nothing for characters it lacks, and
// a box the layout can trust (as wide as measured, a line tall).

#include <gtest/gtest.h>

#include "frontend/dot_font.h"
#include "frontend/text.h"

namespace paw::window {
namespace {

// Whether the dot at column `x`, row `y` (from the line's top, in dots) of letter `index` is
// inked in `mask`.
bool Inked(const WordMask& mask, int dot, int index, int x, int y) {
  const int px = index * 6 * dot + x * dot + dot / 2;
  const int fromTop = (1 + y) * dot + dot / 2;
  return mask.coverage[static_cast<size_t>(mask.height - 1 - fromTop) * mask.width + px] > 0.5f;
}

TEST(DotFont, LettersAreDrawnDotForDot) {
  struct Case {
    const char* text;
    int index, x, y;
    bool ink;
  };
  // clang-format off
  const Case cases[] = {
      {"T", 0, 0, 0, true},   {"T", 0, 2, 6, true},    {"T", 0, 0, 6, false},
      {"OK", 1, 0, 3, true},  {"OK", 1, 4, 0, true},   {"OK", 1, 2, 0, false},
      // A descender reaches below the baseline (row 7 on); a capital does not.
      {"g", 0, 1, 8, true},   {"A", 0, 0, 7, false},   {"\u00d7", 0, 2, 3, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.text << " letter " << c.index << " dot " << c.x << "," << c.y);
    const WordMask mask = dot_font::Words(c.text, 44);
    const int dot = dot_font::DotPixels(44);
    ASSERT_FALSE(mask.empty());
    EXPECT_EQ(Inked(mask, dot, c.index, c.x, c.y), c.ink);
  }
}

TEST(DotFont, MeasuresWhatItDrawsAndSkipsWhatItLacks) {
  for (const float size : {12.0f, 44.0f, 72.0f}) {
    SCOPED_TRACE(size);
    const WordMask start = dot_font::Words("START", size);
    EXPECT_EQ(start.width, static_cast<int>(dot_font::Width("START", size)));
    EXPECT_EQ(start.height, static_cast<int>(dot_font::LineHeight(size)));
    // Characters it has no dots for take no room: the Latin ones around them close up.
    EXPECT_EQ(dot_font::Width("A日本B", size), dot_font::Width("AB", size));
    EXPECT_TRUE(dot_font::Words("日本語", size).empty());
    EXPECT_GT(dot_font::Ascent(size), dot_font::LineHeight(size) / 2);
  }
  EXPECT_LT(dot_font::Width("OK", 20), dot_font::Width("OK", 60));
}

// With no installed face the text renderer writes in dots: buttons keep their English labels.
TEST(DotFont, TheTextRendererWritesWithItWithoutAFace) {
  const TextRenderer dots(std::vector<FontFace>{});
  EXPECT_FALSE(dots.ok());
  EXPECT_FALSE(dots.WritesJapanese());
  EXPECT_EQ(dots.Width("START", 72), dot_font::Width("START", 72));
  const TextPicture picture =
      dots.Render(ParseMarkup("Do you want to initialize?", 52, {1, 1, 1, 1}), 820, "center");
  EXPECT_EQ(picture.block.lines.size(), 1u);
  float ink = 0;
  for (int y = 0; y < picture.image.height(); ++y) {
    for (int x = 0; x < picture.image.width(); ++x) ink += picture.image.At(x, y).w;
  }
  EXPECT_GT(ink, 500);
}

}  // namespace
}  // namespace paw::window
