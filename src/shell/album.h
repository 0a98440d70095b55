// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/gesture.h"
#include "platform/math.h"

namespace paw {

inline constexpr int kAlbumPages = 10;

// The photos' sprites, page by page: the album's list unless the scene names others.
inline constexpr std::array<std::string_view, kAlbumPages> kPhotoSprites{
    "photo_0", "photo_1", "photo_2", "photo_3", "photo_4",
    "photo_5", "photo_6", "photo_7", "photo_8", "photo_9"};
inline std::array<std::string, kAlbumPages> DefaultPhotoSprites() {
  std::array<std::string, kAlbumPages> sprites;
  for (size_t i = 0; i < sprites.size(); ++i) sprites[i] = kPhotoSprites[i];
  return sprites;
}

// The page a swipe leads to: a swipe right goes back, left forward, both wrapping round the
// ten pages; any other gesture keeps the page.
int AlbumPageAfter(int page, Swipe direction);

// The album's reading of a press-release pair: the engine's gesture, with a move of 30
// pixels or less a plain touch.
Swipe SwipeWord(Vec2 from, Vec2 to);

}  // namespace paw
