// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Painted sprites kept on disk between launches, so that a launch reads pixels instead of
// painting them. One file in the per-user cache directory; its key names everything the pictures
// depend on (the game's version, the art's sources, the sprite list, the logo's font), so a
// file another build wrote is painted over. Nothing read from it is trusted: sizes are
// bounded before anything is allocated, and the index and each picture carry a hash. The
// pictures are deflated: flat colour mostly, they shrink tenfold.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace paw::window {

struct PaintedSprite {
  std::string name;
  int width = 0;
  int height = 0;
  glm::vec4 border{0};        // nine-slice borders in texels, as Sprite has them
  std::vector<uint8_t> rgba;  // premultiplied, rows bottom-up
};

inline constexpr const char* kSpriteCacheFile = "sprites.cache";

// Where the cache lives: in `dataDir` when the player (or a test) chose it with --data-dir,
// so that everything the game writes stays there; else in $XDG_CACHE_HOME/pawescape (an
// absolute one), ~/.cache/pawescape, or beside the save without a home. `env` reads the
// environment.
std::filesystem::path SpriteCachePath(const std::filesystem::path& dataDir, bool dataDirChosen,
                                      const std::function<const char*(const char*)>& env);
// Bounds on what a cache may claim: the largest picture the game paints is far smaller.
inline constexpr int kMaxCachedSpriteSide = 8192;
inline constexpr uint32_t kMaxCachedSprites = 4096;

// The key of this build's pictures, drawn with the font in `fontFile` ("" without one).
std::string SpriteCacheKey(const std::string& fontFile);

// Replaces `file` with every sprite under `key`; false (with the reason) when it cannot.
bool WriteSpriteCache(const std::filesystem::path& file, const std::string& key,
                      const std::vector<PaintedSprite>& sprites, std::string* error);

// An opened cache: its index read and checked at once, each picture read when it is asked for.
class SpriteCacheReader {
 public:
  struct Entry {
    std::string name;
    int width = 0;
    int height = 0;
    glm::vec4 border{0};
    uint64_t offset = 0;  // of the picture's deflated bytes in the file
    uint64_t stored = 0;  // how many there are
    uint64_t hash = 0;    // of them
  };

  // nullptr (with the reason in `why`) when the file is missing, was written under another
  // key, is truncated or damaged.
  static std::unique_ptr<SpriteCacheReader> Open(const std::filesystem::path& file,
                                                 const std::string& key, std::string* why);

  const std::vector<Entry>& entries() const { return entries_; }
  // The picture's pixels into `rgba`; false when they cannot be read or fail their hash.
  bool Read(const Entry& entry, std::vector<uint8_t>& rgba);

 private:
  SpriteCacheReader() = default;
  std::ifstream in_;
  std::vector<Entry> entries_;
  std::vector<uint8_t> stored_;  // one picture's deflated bytes, kept for the next
};

}  // namespace paw::window
