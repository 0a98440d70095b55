// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bar patterns of room 2's puzzle box, written once: the box raises its bars to them and
// box 0's lid draws the first one beside the key dial's digits.

#include <array>

namespace paw::puzzle_patterns {

inline constexpr int kBars = 15;
// Bars stand in rows of five across the box's top.
inline constexpr int kBarsPerRow = 5;
inline constexpr float kDown = -0.002f;
// Bar heights (local y) of the pattern each button raises.
inline constexpr std::array<std::array<float, kBars>, 3> kHeights = {{
    {0.010f, 0.014f, 0.012f, kDown, kDown, 0.016f, 0.014f, 0.010f, 0.014f, kDown, kDown, 0.012f,
     0.016f, 0.014f, 0.010f},
    {0.012f, 0.010f, 0.016f, 0.010f, kDown, kDown, 0.014f, 0.016f, 0.010f, kDown, kDown, 0.014f,
     0.010f, 0.016f, 0.012f},
    {0.014f, 0.012f, 0.016f, 0.016f, kDown, 0.014f, 0.012f, 0.014f, 0.010f, 0.012f, kDown, 0.016f,
     0.014f, 0.016f, 0.012f},
}};

}  // namespace paw::puzzle_patterns
