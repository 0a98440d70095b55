// SPDX-License-Identifier: GPL-3.0-or-later
// paw_png_check FILE WIDTH HEIGHT [MIN_MEAN]: the PNG exists, has that size and shows a
// picture (many colours, real contrast), optionally no darker on average than MIN_MEAN (0..255).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

// Decodes the picture, gathers its distinct colours and brightness sums in one pass, then judges
// size, contrast and mean. The three checks all run before the exit, so one run can report several
// failures. Status 2 means wrong usage, 1 an unreadable file or a failed check, 0 a pass.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: paw_png_check FILE WIDTH HEIGHT [MIN_MEAN]\n");
    return 2;
  }
  const int wantW = std::atoi(argv[2]);
  const int wantH = std::atoi(argv[3]);
  const double minMean = argc > 4 ? std::atof(argv[4]) : 0;
  int w = 0;
  int h = 0;
  int channels = 0;
  // The last argument asks for four bytes a pixel whatever the file holds, which the stride of 4
  // below relies on.
  unsigned char* px = stbi_load(argv[1], &w, &h, &channels, 4);
  if (!px) {
    std::fprintf(stderr, "%s: cannot read a PNG (%s)\n", argv[1], stbi_failure_reason());
    return 1;
  }
  std::unordered_set<unsigned> colours;
  double sum = 0;
  double sumSquares = 0;
  const size_t n = static_cast<size_t>(w) * h;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* p = px + i * 4;
    // Alpha is left out, so pixels that differ only in transparency count as one colour.
    colours.insert(p[0] | (p[1] << 8) | (p[2] << 16));
    const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    sum += luma;
    sumSquares += luma * luma;
  }
  stbi_image_free(px);
  const double mean = sum / static_cast<double>(n);
  // The standard deviation: half black and half white gives a mean and a spread of 127.5. On a
  // flat picture rounding can push the difference just below zero, and the max keeps the root from
  // becoming NaN.
  const double spread = std::sqrt(std::max(0.0, sumSquares / static_cast<double>(n) - mean * mean));
  std::printf("%s: %dx%d, %zu colours, mean %.1f, spread %.1f\n", argv[1], w, h, colours.size(),
              mean, spread);
  int failures = 0;
  if (w != wantW || h != wantH) {
    std::fprintf(stderr, "%s: %dx%d, wanted %dx%d\n", argv[1], w, h, wantW, wantH);
    ++failures;
  }
  // Either sign is enough: two flat tones can have a large spread but only two colours.
  if (colours.size() < 200 || spread < 8) {
    std::fprintf(stderr, "%s: looks blank\n", argv[1]);
    ++failures;
  }
  if (mean < minMean) {
    std::fprintf(stderr, "%s: mean brightness %.1f, wanted at least %.1f\n", argv[1], mean,
                 minMean);
    ++failures;
  }
  return failures ? 1 : 0;
}
