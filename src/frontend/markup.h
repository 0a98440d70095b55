// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text labels: the inline markup of a label (<color=#rrggbb>, <size=N>, line breaks) and the
// placing of its words on lines, independent of any font so that it can be checked alone.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace paw::window {

// One code point of UTF-8 `text` read at `i`, which moves past it; a malformed sequence
// yields what its bytes spell and never reads past the end.
uint32_t NextCodePoint(std::string_view text, size_t& i);

// A run of text with one size and colour.
struct TextSpan {
  std::string text;  // UTF-8; may hold '\n'
  float size = 40;
  Color color{1, 1, 1, 1};
};

// Splits marked-up text into spans. Tags nest; a closing tag returns to the enclosing value;
// anything that is not a well-formed tag is kept as text. <b> and <i> are accepted and dropped.
std::vector<TextSpan> ParseMarkup(std::string_view text, float size, Color color);

// Widths and heights of text at a size, as the font reports them.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float Width(std::string_view utf8, float size) const = 0;
  // Distance from one line's top to the next line's top.
  virtual float LineHeight(float size) const = 0;
};

struct LaidRun {
  size_t span = 0;  // index into the spans
  std::string text;
  float x = 0;  // from the line's left edge
  float width = 0;
};

struct LaidLine {
  std::vector<LaidRun> runs;
  float width = 0;
  float height = 0;
  float top = 0;   // from the block's top, downwards
  float size = 0;  // largest text size on the line
};

struct TextBlock {
  std::vector<LaidLine> lines;
  float width = 0;  // the widest line
  float height = 0;
};

// Places spans on lines no wider than `maxWidth` (<= 0: no limit). Latin text breaks
// between words, Japanese between any two characters (never before closing punctuation);
// a word longer than a line is broken between characters; spaces at a break are dropped.
TextBlock LayOutText(const std::vector<TextSpan>& spans, float maxWidth,
                     const TextMetrics& metrics);

// Where a line starts for an alignment ("left", "center", "right") inside `boxWidth`.
float AlignedX(std::string_view align, float lineWidth, float boxWidth);

}  // namespace paw::window
