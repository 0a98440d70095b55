// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/markup.h"

namespace paw::window {
namespace {

// Latin letters are half a size wide, Japanese characters a full size; lines 1.25 sizes.
class FixedMetrics : public TextMetrics {
 public:
  // Bytes are summed, not characters: an ASCII byte adds half a size, a lead byte from 0xE0 up
  // adds a full size, and continuation bytes (0x80 to 0xBF) add nothing. At size 20 the three
  // bytes of "あ" give 20 + 0 + 0. A two-byte character would count as zero wide, so the cases
  // below keep to ASCII and three-byte text.
  float Width(std::string_view utf8, float size) const override {
    float w = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
      const auto c = static_cast<unsigned char>(utf8[i]);
      if (c < 0x80) w += size * 0.5f;
      if (c >= 0xE0) w += size;  // the lead byte of a three-byte character
    }
    return w;
  }
  float LineHeight(float size) const override { return size * 1.25f; }
};

// Passed to ParseMarkup as the colour outside any tag, so a span expected in kBase is one that no
// colour tag touched.
const Color kBase{1, 1, 1, 1};

struct SpanWant {
  std::string text;
  float size;
  Color color;
};

struct MarkupCase {
  const char* name;
  std::string text;
  std::vector<SpanWant> spans;
};

// The base size is 40, so an expected size of 40 means that no size tag applied. A rejected tag
// has to come back as literal text in the span, while dropped tags must leave no seam: "a" and "b"
// around them merge into one span.
TEST(Markup, SplitsTextIntoStyledSpans) {
  const Color orange{0xc0 / 255.0f, 0x70 / 255.0f, 0x2a / 255.0f, 1};
  const MarkupCase cases[] = {
      {"plain", "START", {{"START", 40, kBase}}},
      {"colour",
       "<color=#c0702a>Thank you</color>!",
       {{"Thank you", 40, orange}, {"!", 40, kBase}}},
      {"colour with alpha", "<color=#ff000080>x</color>", {{"x", 40, {1, 0, 0, 128 / 255.0f}}}},
      {"named colour", "<color=red>x</color>", {{"x", 40, {1, 0, 0, 1}}}},
      {"size", "a<size=80>B</size>c", {{"a", 40, kBase}, {"B", 80, kBase}, {"c", 40, kBase}}},
      {"size with a fraction, in px", "<size=12.5px>a", {{"a", 12.5f, kBase}}},
      {"exponent size kept as text", "<size=1e2>a", {{"<size=1e2>a", 40, kBase}}},
      {"signed size kept as text", "<size=-5>a", {{"<size=-5>a", 40, kBase}}},
      {"zero size kept as text", "<size=0>a", {{"<size=0>a", 40, kBase}}},
      {"bare point kept as text", "<size=5.>a", {{"<size=5.>a", 40, kBase}}},
      {"nested",
       "<size=60><color=#000000>a</color>b</size>",
       {{"a", 60, {0, 0, 0, 1}}, {"b", 60, kBase}}},
      {"bold and italic dropped", "<b>a</b><i>b</i>", {{"ab", 40, kBase}}},
      {"not a tag", "1 < 2 > 0", {{"1 < 2 > 0", 40, kBase}}},
      {"bad colour kept as text", "<color=#zzz>a", {{"<color=#zzz>a", 40, kBase}}},
      {"unopened closing tag dropped", "a</color>b", {{"ab", 40, kBase}}},
      {"unclosed tag", "a<size=50", {{"a<size=50", 40, kBase}}},
      {"line breaks kept", "a\nb", {{"a\nb", 40, kBase}}},
  };
  for (const MarkupCase& c : cases) {
    const std::vector<TextSpan> spans = ParseMarkup(c.text, 40, kBase);
    // Fatal on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(spans.size(), c.spans.size()) << c.name;
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].text, c.spans[i].text) << c.name;
      EXPECT_FLOAT_EQ(spans[i].size, c.spans[i].size) << c.name;
      // The tolerance is finer than one step of an 8-bit channel (1/255, about 0.004), so a colour
      // that is off by a single step still fails.
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(spans[i].color[k], c.spans[i].color[k], 1e-3) << c.name;
    }
  }
}

// Joins the runs of a line, so that a case checks only where lines break and not how they are cut
// into runs. A line without runs still yields an empty string, which the case with two breaks in a
// row needs.
std::vector<std::string> Lines(const TextBlock& block) {
  std::vector<std::string> out;
  for (const LaidLine& line : block.lines) {
    std::string text;
    for (const LaidRun& run : line.runs) text += run.text;
    out.push_back(text);
  }
  return out;
}

struct LayoutCase {
  const char* name;
  std::string text;
  float maxWidth;  // with size 20: a Latin letter is 10 wide, a Japanese character 20
  std::vector<std::string> lines;
};

// A maxWidth of 0 means no limit: "hello world" is 110 wide and stays whole. At 100, "go to the"
// takes 90 and " door" would make it 140, so the word moves down. At 80, four characters of
// "しますか？" would fit, but "？" may not start a line, so "か" goes down with it.
TEST(Layout, BreaksLinesWhereTheLanguageAllows) {
  const LayoutCase cases[] = {
      {"fits", "hello world", 0, {"hello world"}},
      {"wraps between words", "hello world", 60, {"hello", "world"}},
      {"keeps words whole", "go to the door", 100, {"go to the", "door"}},
      {"breaks a word longer than a line", "abcdefgh", 30, {"abc", "def", "gh"}},
      {"forced breaks", "a\nb", 0, {"a", "b"}},
      {"empty line between breaks", "a\n\nb", 0, {"a", "", "b"}},
      {"trailing break adds a line", "a\n", 0, {"a", ""}},
      {"Japanese breaks anywhere", "データを初期化", 60, {"データ", "を初期", "化"}},
      {"closing marks stay with the text", "しますか？", 80, {"します", "か？"}},
      {"opening brackets stay with the text", "あ「いう」", 40, {"あ", "「い", "う」"}},
      {"a change of script may break", "ですOK", 50, {"です", "OK"}},
  };
  const FixedMetrics metrics;
  for (const LayoutCase& c : cases) {
    const TextBlock block = LayOutText(ParseMarkup(c.text, 20, kBase), c.maxWidth, metrics);
    EXPECT_EQ(Lines(block), c.lines) << c.name;
  }
}

TEST(Layout, PlacesRunsAndLinesWithTheirSizes) {
  const FixedMetrics metrics;
  const TextBlock block = LayOutText(ParseMarkup("ab<size=40>C</size>d\ne", 20, kBase), 0, metrics);
  ASSERT_EQ(block.lines.size(), 2u);
  const LaidLine& first = block.lines[0];
  ASSERT_EQ(first.runs.size(), 3u);
  EXPECT_FLOAT_EQ(first.runs[0].x, 0);
  EXPECT_FLOAT_EQ(first.runs[1].x, 20);  // after "ab"
  EXPECT_FLOAT_EQ(first.runs[2].x, 40);  // after the large "C"
  EXPECT_FLOAT_EQ(first.width, 50);
  EXPECT_FLOAT_EQ(first.height, 50);  // the largest size sets the line
  EXPECT_FLOAT_EQ(block.lines[1].top, 50);
  EXPECT_FLOAT_EQ(block.height, 75);
  EXPECT_FLOAT_EQ(block.width, 50);
}

TEST(Layout, AlignsLinesInTheBox) {
  EXPECT_FLOAT_EQ(AlignedX("left", 40, 100), 0);
  EXPECT_FLOAT_EQ(AlignedX("center", 40, 100), 30);
  EXPECT_FLOAT_EQ(AlignedX("right", 40, 100), 60);
  // An unknown alignment falls back to the centre: half of the 60 left over.
  EXPECT_FLOAT_EQ(AlignedX("anything else", 40, 100), 30);
}

}  // namespace
}  // namespace paw::window
