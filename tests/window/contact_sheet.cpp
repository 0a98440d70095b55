// SPDX-License-Identifier: GPL-3.0-or-later
// paw_contact_sheet OUT.png TILE_W TILE_H COLUMNS FILE[=CAPTION]...: tiles screenshots into one
// picture, each scaled to TILE_W x TILE_H with its caption (default: the file's name) in a
// strip below, so a whole set of viewpoints can be reviewed at a glance.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// Fills a sheet with paper colour, then takes the pictures in argument order, left to right and
// down: each is loaded as RGBA, scaled into its cell, freed and captioned below. Blit and Caption
// both draw through Image::Put, which drops pixels outside the sheet, so neither clips for itself.
// The PNG is written after the last picture, so one unreadable file ends the run with status 1 and
// no sheet. Wrong arguments end it with status 2 before anything is loaded.
constexpr int kGap = 8;
constexpr int kScale = 3;                // pixels per font dot
// 27 pixels: the caption starts 6 below the tile and is 15 tall, which leaves 6 under it.
constexpr int kStrip = 5 * kScale + 12;  // caption strip height
constexpr unsigned char kPaper[3] = {255, 246, 232};
constexpr unsigned char kInk[3] = {110, 70, 45};

// A 3 x 5 dot font: enough for viewpoint names. Rows top first, '#' is ink.
const char* Glyph(char c) {
  // Lower case shares the capitals' dots. The cast matters because toupper is undefined for
  // negative char values other than EOF.
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'A':
      // Read three at a time: ".#.", "#.#", "###", "#.#", "#.#". Caption reads 15 dots from
      // whatever is returned, so a glyph must not be shorter.
      return ".#.#.#####.##.#";
    case 'B':
      return "##.#.###.#.###.";
    case 'C':
      return ".###..#..#...##";
    case 'D':
      return "##.#.##.##.###.";
    case 'E':
      return "####..##.#..###";
    case 'F':
      return "####..##.#..#..";
    case 'G':
      return ".###..#.##.#.##";
    case 'H':
      return "#.##.#####.##.#";
    case 'I':
      return "###.#..#..#.###";
    case 'J':
      return "..#..#..##.#.#.";
    case 'K':
      return "#.##.###.#.##.#";
    case 'L':
      return "#..#..#..#..###";
    case 'M':
      return "#.########.##.#";
    case 'N':
      return "##.#.##.##.##.#";
    case 'O':
      return ".#.#.##.##.#.#.";
    case 'P':
      return "##.#.###.#..#..";
    case 'Q':
      return ".#.#.##.###..##";
    case 'R':
      return "##.#.###.#.##.#";
    case 'S':
      return ".###...#...###.";
    case 'T':
      return "###.#..#..#..#.";
    case 'U':
      return "#.##.##.##.####";
    case 'V':
      return "#.##.##.##.#.#.";
    case 'W':
      return "#.##.########.#";
    case 'X':
      return "#.##.#.#.#.##.#";
    case 'Y':
      return "#.##.#.#..#..#.";
    case 'Z':
      return "###..#.#.#..###";
    case '0':
      return "####.##.##.####";
    case '1':
      return ".#.##..#..#.###";
    case '2':
      return "##...#.#.#..###";
    case '3':
      return "##...#.#...###.";
    case '4':
      return "#.##.####..#..#";
    case '5':
      return "####..##...###.";
    case '6':
      return ".###..####.####";
    case '7':
      return "###..#.#..#..#.";
    case '8':
      return "####.#####.####";
    case '9':
      return "####.####..###.";
    case '_':
      return "............###";
    case '-':
      return "......###......";
    case '.':
      return ".............#.";
    case '/':
      return "..#..#.#.#..#..";
    case '(':
      return ".#.#..#..#...#.";
    case ')':
      return ".#...#..#..#.#.";
    default:
      // Space and unknown characters are blank but still take up a place in the caption.
      return "...............";
  }
}

// Rows from the top, three bytes a pixel without padding. `rgb` must be sized to w * h * 3 before
// the first Put, which checks only x and y.
struct Image {
  int w = 0;
  int h = 0;
  std::vector<unsigned char> rgb;
  void Put(int x, int y, const unsigned char* c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::copy(c, c + 3, &rgb[(static_cast<size_t>(y) * w + x) * 3]);
  }
};

// Box-filtered downscale (or nearest upscale) of `src` into the tile at (ox, oy).
void Blit(Image& sheet, const unsigned char* src, int sw, int sh, int ox, int oy, int tw, int th) {
  for (int y = 0; y < th; ++y) {
    const int y0 = y * sh / th;
    // At least one source row, so enlarging repeats rows and the average never divides by zero.
    // Shrinking 10 rows to 4 takes rows 0-1, 2-4, 5-6 and 7-9; enlarging 2 rows to 4 takes 0, 0,
    // 1, 1.
    const int y1 = std::max(y0 + 1, (y + 1) * sh / th);
    for (int x = 0; x < tw; ++x) {
      const int x0 = x * sw / tw;
      const int x1 = std::max(x0 + 1, (x + 1) * sw / tw);
      unsigned sum[3] = {0, 0, 0};
      for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
          const unsigned char* p = src + (static_cast<size_t>(yy) * sw + xx) * 4;
          // Clear pixels show the sheet's paper.
          for (int k = 0; k < 3; ++k) sum[k] += (p[k] * p[3] + kPaper[k] * (255 - p[3])) / 255;
        }
      }
      // Each summed term is at most 255, so the averages fit in a byte.
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      const unsigned char c[3] = {static_cast<unsigned char>(sum[0] / n),
                                  static_cast<unsigned char>(sum[1] / n),
                                  static_cast<unsigned char>(sum[2] / n)};
      sheet.Put(ox + x, oy + y, c);
    }
  }
}

// Writes `text` centred on the strip below a tile, cut to fit its width.
void Caption(Image& sheet, const std::string& text, int ox, int oy, int tw) {
  // Three dots of letter and one of space: 12 pixels a character.
  const int advance = 4 * kScale;
  const int fits = std::max(1, tw / advance);
  // Counted in bytes, so a character beyond ASCII takes several places, all blank.
  const std::string shown = text.size() > static_cast<size_t>(fits) ? text.substr(0, fits) : text;
  // The last letter's trailing space is not ink, so kScale is given back before halving. Four
  // letters on a 100 pixel tile start at (100 - 48 + 3) / 2 = 27 and end at 72, leaving 28 on the
  // right.
  const int x0 = ox + (tw - static_cast<int>(shown.size()) * advance + kScale) / 2;
  for (size_t i = 0; i < shown.size(); ++i) {
    const char* g = Glyph(shown[i]);
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 3; ++col) {
        if (g[row * 3 + col] != '#') continue;
        for (int dy = 0; dy < kScale; ++dy) {
          for (int dx = 0; dx < kScale; ++dx) {
            sheet.Put(x0 + static_cast<int>(i) * advance + col * kScale + dx,
                      oy + row * kScale + dy, kInk);
          }
        }
      }
    }
  }
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Searched after the folders are cut off, so a dot in a folder's name does no harm:
  // "a.b/room.front.png" gives "room.front".
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr,
                 "usage: paw_contact_sheet OUT.png TILE_W TILE_H COLUMNS FILE[=CAPTION]...\n");
    return 2;
  }
  const int tw = std::atoi(argv[2]);
  const int th = std::atoi(argv[3]);
  const int columns = std::atoi(argv[4]);
  // atoi gives 0 for text that is no number, so such arguments are turned away here too.
  if (tw < 16 || th < 16 || tw > 2048 || th > 2048 || columns < 1) {
    std::fprintf(stderr, "paw_contact_sheet: tiles must be 16 to 2048 pixels, columns >= 1\n");
    return 2;
  }
  const int count = argc - 5;
  // Rounded up: 7 pictures in 3 columns need (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  // Fewer pictures than columns make a narrower sheet, without empty cells on the right.
  const int cols = std::min(columns, count);
  Image sheet;
  // One gap before each tile and one after the last: three tiles of 200 give 8 + 3 * 208 = 632.
  sheet.w = kGap + cols * (tw + kGap);
  sheet.h = kGap + rows * (th + kStrip + kGap);
  sheet.rgb.resize(static_cast<size_t>(sheet.w) * sheet.h * 3);
  for (size_t i = 0; i < sheet.rgb.size(); ++i) sheet.rgb[i] = kPaper[i % 3];
  for (int i = 0; i < count; ++i) {
    const std::string arg = argv[5 + i];
    // The first '=' splits the argument, so a caption may contain '=' but a path may not.
    const size_t eq = arg.find('=');
    const std::string file = eq == std::string::npos ? arg : arg.substr(0, eq);
    const std::string caption = eq == std::string::npos ? BaseName(file) : arg.substr(eq + 1);
    int w = 0;
    int h = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, because Blit steps four
    // bytes a pixel.
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!px) {
      std::fprintf(stderr, "%s: cannot read a picture (%s)\n", file.c_str(), stbi_failure_reason());
      return 1;
    }
    const int ox = kGap + (i % columns) * (tw + kGap);
    const int oy = kGap + (i / columns) * (th + kStrip + kGap);
    // Width and height are scaled separately, so a picture of another shape is stretched to fill
    // its tile.
    Blit(sheet, px, w, h, ox, oy, tw, th);
    stbi_image_free(px);
    Caption(sheet, caption, ox, oy + th + 6, tw);
  }
  if (!stbi_write_png(argv[1], sheet.w, sheet.h, 3, sheet.rgb.data(), sheet.w * 3)) {
    std::fprintf(stderr, "%s: cannot write the sheet\n", argv[1]);
    return 1;
  }
  return 0;
}
