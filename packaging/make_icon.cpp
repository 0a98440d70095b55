// SPDX-License-Identifier: GPL-3.0-or-later
// paw_make_icon FILE [SIZE]: paints the application icon (default 256 pixels) into a PNG. The
// build paints every installed size with it; the window's icon is painted by the same code.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/png.h"
#include "frontend/sprites.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paw_make_icon FILE [SIZE]\n");
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "paw_make_icon: size must be 16 to 4096\n");
    return 2;
  }
  const paw::window::Raster icon = paw::window::PaintIcon(size);
  std::string error;
  if (!paw::window::WritePng(argv[1], size, size, icon.ToStraightRgba8TopDown(), &error)) {
    std::fprintf(stderr, "paw_make_icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
