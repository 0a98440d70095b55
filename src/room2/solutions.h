// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answers of room 2's locks, each written once: the device compares against it and the
// painter draws its clue from it, so a clue can never tell another answer than its lock's.

#include <array>
#include <string_view>

namespace paw::room2_solutions {

// Box 1's key dial, wheels left to right.
inline constexpr std::array<int, 3> kKeyDial{5, 8, 3};

// The exit door's five wheels: the way out, and the way that turns the panel to the slot.
inline constexpr std::array<int, 5> kDoorNormal{3, 5, 0, 1, 0};
inline constexpr std::array<int, 5> kDoorTrue{6, 3, 4, 7, 2};

// The puzzle lock of box 2: buttons 0 and 1 type a digit each, button 2 checks the entry or
// starts a new one with its own digit; the lock opens on button 2 with this entry.
inline constexpr std::array<std::string_view, 2> kPuzzleDigits{"5", "3"};
inline constexpr std::string_view kPuzzleRestart = "8";
inline constexpr std::string_view kPuzzleEntry = "853535";
inline constexpr int kPuzzleConfirm = 2;

// The true door's switch: one more lamp lights each interval it is held; let go when the first
// two counts are lit, then hold on until the last count lights.
inline constexpr double kLampInterval = 0.5;
inline constexpr int kTrueDoorLamps = 8;
inline constexpr std::array<int, 3> kTrueDoorRhythm{3, 5, 8};

}  // namespace paw::room2_solutions
