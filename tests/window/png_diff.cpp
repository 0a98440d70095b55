// SPDX-License-Identifier: GPL-3.0-or-later
// paw_png_diff BEFORE AFTER [LEVELS [MAX_SHARE]]: how many pixels of two pictures of one size
// differ by more than LEVELS (default 8) in any channel, as a share of all; fails (status 1)
// when that share is over MAX_SHARE (default 0.005) or the sizes differ.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: paw_png_diff BEFORE AFTER [LEVELS [MAX_SHARE]]\n");
    return 2;
  }
  const int levels = argc > 3 ? std::atoi(argv[3]) : 8;
  const double maxShare = argc > 4 ? std::atof(argv[4]) : 0.005;
  int w[2] = {}, h[2] = {}, channels = 0;
  unsigned char* px[2] = {};
  for (int i = 0; i < 2; ++i) {
    px[i] = stbi_load(argv[1 + i], &w[i], &h[i], &channels, 4);
    if (!px[i]) {
      std::fprintf(stderr, "%s: cannot read a PNG (%s)\n", argv[1 + i], stbi_failure_reason());
      return 1;
    }
  }
  if (w[0] != w[1] || h[0] != h[1]) {
    std::printf("%s: %dx%d against %dx%d\n", argv[2], w[0], h[0], w[1], h[1]);
    return 1;
  }
  const long total = static_cast<long>(w[0]) * h[0];
  long off = 0;
  int most = 0;
  for (long i = 0; i < total; ++i) {
    int worst = 0;
    for (int c = 0; c < 4; ++c)
      worst = std::max(worst, std::abs(px[0][i * 4 + c] - px[1][i * 4 + c]));
    most = std::max(most, worst);
    off += worst > levels;
  }
  const double share = static_cast<double>(off) / static_cast<double>(total);
  std::printf("%s: %.4f%% of pixels off by more than %d levels (most %d)\n", argv[2], share * 100,
              levels, most);
  stbi_image_free(px[0]);
  stbi_image_free(px[1]);
  return share > maxShare ? 1 : 0;
}
