// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/dot_font.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frontend/markup.h"

namespace paw::window::dot_font {
namespace {

// A letter's dots, rows from the top separated by spaces: seven rows down to the baseline,
// two more below it for descenders; rows not written are empty.
struct Glyph {
  char32_t code;
  // Views of string literals, which live as long as the program, so nothing owns or copies them.
  // Within a string a dot's index is row * 6 + column; index 5 of each six is the space between
  // rows.
  std::string_view rows;
};

// The array's length is deduced, so a new letter needs only its own line here, and the
// static_assert below checks its dots at compile time. Trailing empty rows may be left off, as the
// quotation marks do with two rows, but empty rows above the ink must be written out. A repeated
// code would compile, though Find would return only the first.
constexpr std::array kGlyphs{
    Glyph{U'A', ".###. #...# #...# ##### #...# #...# #...#"},
    Glyph{U'B', "####. #...# #...# ####. #...# #...# ####."},
    Glyph{U'C', ".###. #...# #.... #.... #.... #...# .###."},
    Glyph{U'D', "####. #...# #...# #...# #...# #...# ####."},
    Glyph{U'E', "##### #.... #.... ####. #.... #.... #####"},
    Glyph{U'F', "##### #.... #.... ####. #.... #.... #...."},
    Glyph{U'G', ".###. #...# #.... #.### #...# #...# .####"},
    Glyph{U'H', "#...# #...# #...# ##### #...# #...# #...#"},
    Glyph{U'I', ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    Glyph{U'J', "..### ...#. ...#. ...#. ...#. #..#. .##.."},
    Glyph{U'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"},
    Glyph{U'L', "#.... #.... #.... #.... #.... #.... #####"},
    Glyph{U'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
    Glyph{U'N', "#...# #...# ##..# #.#.# #..## #...# #...#"},
    Glyph{U'O', ".###. #...# #...# #...# #...# #...# .###."},
    Glyph{U'P', "####. #...# #...# ####. #.... #.... #...."},
    Glyph{U'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"},
    Glyph{U'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    Glyph{U'S', ".#### #.... #.... .###. ....# ....# ####."},
    Glyph{U'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    Glyph{U'U', "#...# #...# #...# #...# #...# #...# .###."},
    Glyph{U'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    Glyph{U'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#."},
    Glyph{U'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    Glyph{U'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.."},
    Glyph{U'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
    Glyph{U'a', "..... ..... .###. ....# .#### #...# .####"},
    Glyph{U'b', "#.... #.... ####. #...# #...# #...# ####."},
    Glyph{U'c', "..... ..... .###. #.... #.... #...# .###."},
    Glyph{U'd', "....# ....# .#### #...# #...# #...# .####"},
    Glyph{U'e', "..... ..... .###. #...# ##### #.... .###."},
    Glyph{U'f', "..##. .#..# .#... ###.. .#... .#... .#..."},
    Glyph{U'g', "..... ..... .#### #...# #...# .#### ....# ....# .###."},
    Glyph{U'h', "#.... #.... #.##. ##..# #...# #...# #...#"},
    Glyph{U'i', "..#.. ..... .##.. ..#.. ..#.. ..#.. .###."},
    Glyph{U'j', "...#. ..... ..##. ...#. ...#. ...#. ...#. #..#. .##.."},
    Glyph{U'k', "#.... #.... #..#. #.#.. ##... #.#.. #..#."},
    Glyph{U'l', ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    Glyph{U'm', "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#"},
    Glyph{U'n', "..... ..... #.##. ##..# #...# #...# #...#"},
    Glyph{U'o', "..... ..... .###. #...# #...# #...# .###."},
    Glyph{U'p', "..... ..... ####. #...# #...# #...# ####. #.... #...."},
    Glyph{U'q', "..... ..... .#### #...# #...# #...# .#### ....# ....#"},
    Glyph{U'r', "..... ..... #.##. ##..# #.... #.... #...."},
    Glyph{U's', "..... ..... .###. #.... .###. ....# ####."},
    Glyph{U't', ".#... .#... ###.. .#... .#... .#..# ..##."},
    Glyph{U'u', "..... ..... #...# #...# #...# #..## .##.#"},
    Glyph{U'v', "..... ..... #...# #...# #...# .#.#. ..#.."},
    Glyph{U'w', "..... ..... #...# #...# #.#.# #.#.# .#.#."},
    Glyph{U'x', "..... ..... #...# .#.#. ..#.. .#.#. #...#"},
    Glyph{U'y', "..... ..... #...# #...# #...# .#### ....# ....# .###."},
    Glyph{U'z', "..... ..... ##### ...#. ..#.. .#... #####"},
    Glyph{U'0', ".###. #...# #..## #.#.# ##..# #...# .###."},
    Glyph{U'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    Glyph{U'2', ".###. #...# ....# ...#. ..#.. .#... #####"},
    Glyph{U'3', "##### ...#. ..#.. ...#. ....# #...# .###."},
    Glyph{U'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."},
    Glyph{U'5', "##### #.... ####. ....# ....# #...# .###."},
    Glyph{U'6', "..##. .#... #.... ####. #...# #...# .###."},
    Glyph{U'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    Glyph{U'8', ".###. #...# #...# .###. #...# #...# .###."},
    Glyph{U'9', ".###. #...# #...# .#### ....# ...#. .##.."},
    Glyph{U' ', ""},
    Glyph{U'!', "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#.."},
    Glyph{U'"', ".#.#. .#.#."},
    Glyph{U'\'', "..#.. ..#.."},
    Glyph{U'(', "...#. ..#.. .#... .#... .#... ..#.. ...#."},
    Glyph{U')', ".#... ..#.. ...#. ...#. ...#. ..#.. .#..."},
    Glyph{U'+', "..... ..#.. ..#.. ##### ..#.. ..#.."},
    Glyph{U',', "..... ..... ..... ..... ..... .##.. ..#.. .#..."},
    Glyph{U'-', "..... ..... ..... #####"},
    Glyph{U'.', "..... ..... ..... ..... ..... .##.. .##.."},
    Glyph{U'/', "..... ....# ...#. ..#.. .#... #...."},
    Glyph{U':', "..... .##.. .##.. ..... .##.. .##.."},
    Glyph{U';', "..... .##.. .##.. ..... .##.. ..#.. .#..."},
    Glyph{U'?', ".###. #...# ....# ...#. ..#.. ..... ..#.."},
    Glyph{U'&', ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#"},
    Glyph{U'\u00d7', "..... #...# .#.#. ..#.. .#.#. #...#"},
};

constexpr int kDotsWide = 5;
// Seven rows down to the baseline plus the two for descenders.
constexpr int kRows = 9;
// A letter's cell: a dot of space after it, one above the capitals, one below the descenders.
constexpr int kAdvance = kDotsWide + 1;
constexpr int kAbove = 1;
// 1 + 9 + 1 = 11 dots, the height every size is divided by and every mask is built from.
constexpr int kLineDots = kAbove + kRows + 1;
// The blank dot above plus the seven rows that stand on the baseline, so 8 of the 11 dots; the
// other three hold the two descender rows and the gap below.
constexpr int kBaselineDots = kAbove + 7;

// Each glyph's rows are five dots of '#' or '.', a space between rows, nine rows at most.
constexpr bool WellFormed(std::string_view rows) {
  constexpr size_t kStride = kDotsWide + 1;
  // Full length is 9 * 6 - 1 = 53, since the last row has no space after it. For the same reason a
  // complete string leaves remainder 5: seven rows are 41 characters and 41 % 6 = 5, while a
  // trailing space would make 42 and be refused. An empty string, the space character's, passes.
  if (rows.size() > kRows * kStride - 1 || (!rows.empty() && rows.size() % kStride != kDotsWide))
    return false;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Only every sixth position may be a space, and it must be one. A row a dot too short or too
    // long therefore fails here or on the length, instead of shifting all the rows after it.
    const bool ok = i % kStride == kDotsWide ? rows[i] == ' ' : rows[i] == '#' || rows[i] == '.';
    if (!ok) return false;
  }
  return true;
}
static_assert(std::all_of(kGlyphs.begin(), kGlyphs.end(),
                          [](const Glyph& g) { return WellFormed(g.rows); }));

// A linear search, short enough for a table of this size. Null means the font lacks the character;
// Letters and Words both skip it on that answer, so their counts agree. A space is found, with no
// dots, and so still takes its room.
const Glyph* Find(char32_t code) {
  for (const Glyph& g : kGlyphs) {
    if (g.code == code) return &g;
  }
  return nullptr;
}

// Each code point of UTF-8 text.
template <class Each>
void ForEachCode(std::string_view utf8, Each each) {
  // The loop has no increment of its own: NextCodePoint moves i past the code point it decodes.
  for (size_t i = 0; i < utf8.size();) each(static_cast<char32_t>(NextCodePoint(utf8, i)));
}

int Letters(std::string_view utf8) {
  int n = 0;
  ForEachCode(utf8, [&n](char32_t c) { n += Find(c) ? 1 : 0; });
  return n;
}

}  // namespace

// A dot is a whole number of pixels, so the real line height moves in steps of 11 and can differ
// from `size`. Size 20 gives 20 / 11 * 1.15 = 2.09, so 2 pixels a dot and a line of 22; size 24
// gives 2.51, so 3 pixels and a line of 33. Layout should use LineHeight and Width, not `size`
// itself.
int DotPixels(float size) {
  return std::max(1, static_cast<int>(std::lround(size / kLineDots * 1.15f)));
}

// Same product as the mask's width in Words, so text measured here fits what is drawn there. It
// includes the blank dot after the last letter: two letters at size 20 take 2 * 6 * 2 = 24 pixels.
float Width(std::string_view utf8, float size) {
  return static_cast<float>(Letters(utf8) * kAdvance * DotPixels(size));
}

float LineHeight(float size) { return static_cast<float>(kLineDots * DotPixels(size)); }

float Ascent(float size) { return static_cast<float>(kBaselineDots * DotPixels(size)); }

WordMask Words(std::string_view utf8, float size) {
  WordMask mask;
  const int dot = DotPixels(size);
  const int letters = Letters(utf8);
  // Empty text, or text with no known character, gives the mask as constructed, without any
  // coverage.
  if (letters == 0) return mask;
  mask.width = letters * kAdvance * dot;
  mask.height = kLineDots * dot;
  // Sized from the same count of letters as the loop below walks, which is what keeps its writes
  // in bounds. Text of spaces alone gets a full mask of zeros.
  mask.coverage.assign(static_cast<size_t>(mask.width) * mask.height, 0.0f);
  int left = 0;
  ForEachCode(utf8, [&](char32_t code) {
    const Glyph* g = Find(code);
    if (!g) return;
    for (size_t i = 0; i < g->rows.size(); ++i) {
      // Passes over the blank dots and also the spaces between rows, so column never reaches 5
      // below.
      if (g->rows[i] != '#') continue;
      const int row = static_cast<int>(i) / (kDotsWide + 1);
      const int column = static_cast<int>(i) % (kDotsWide + 1);
      // Rows of the mask run bottom-up; the glyph's from the top.
      const int top = (kAbove + row) * dot;
      for (int y = 0; y < dot; ++y) {
        // Flips the row. In a 'T' at 2 pixels a dot, index 8 is row 1, column 2: top is (1 + 1) *
        // 2 = 4, and in a mask 22 high its two pixel rows land on 17 and 16.
        const int maskRow = mask.height - 1 - (top + y);
        for (int x = 0; x < dot; ++x)
          mask.coverage[static_cast<size_t>(maskRow) * mask.width +
                        static_cast<size_t>(left + column * dot + x)] = 1.0f;
      }
    }
    // Moves on only after a known glyph; the early return above leaves `left` alone, so a missing
    // character opens no gap.
    left += kAdvance * dot;
  });
  return mask;
}

}  // namespace paw::window::dot_font
