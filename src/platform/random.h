// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace paw {

// The game's one random source. Seeded once per run (--seed), so a script replays exactly;
// the distribution is computed here rather than by the standard library so that it is the
// same on every platform.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Reseed(seed); }

  void Reseed(uint64_t seed) { state_ = seed ^ 0x9E3779B97F4A7C15ull; }

  // A uniform 64-bit value (splitmix64).
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  float Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

  // Uniform integer in [lo, hiExclusive); lo when the range is empty.
  int Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(hiExclusive - lo);
    return lo + static_cast<int>(Next() % span);
  }

 private:
  uint64_t state_ = 0;
};

}  // namespace paw
