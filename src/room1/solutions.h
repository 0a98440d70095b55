// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answers of room 1's locks, each written once: the device compares against it and the
// painter draws its clue from it, so a clue can never tell another answer than its lock's.

#include <array>
#include <cstddef>
#include <string_view>

namespace paw::room1_solutions {

// The TV shelf's sixteen buttons (`tvDoorBtn` order: row by row from the top, left to right
// as the player faces the panel) that must be pressed in; every other button must be out.
inline constexpr int kShelfColumns = 4;
inline constexpr int kShelfRows = 4;
inline constexpr std::array<int, 4> kShelfButtons{3, 12, 14, 15};

// The book dials' heights, left to right: 0 low, 1 middle, 2 high.
inline constexpr int kBookDialHeights = 3;
inline constexpr std::array<int, 5> kBookDials{0, 1, 2, 1, 2};

// The digits of the dial switch under the sink, left to right.
inline constexpr std::array<int, 3> kDialSwitchDigits{9, 2, 9};

// The paws of the ladder lock, by the digit each button carries, in the order pressed.
inline constexpr std::string_view kPawOrder = "235589";

// The dog's name, and the letters around each of the six name dials by position (position p
// turns the dial to 45 p degrees); the dials open when they spell the name.
inline constexpr std::string_view kDogName = "MUFFIN";
inline constexpr std::array<std::string_view, 6> kDogDialLetters{
    "AKRDSLPM", "OUEAIRYH", "LCNTBRFS", "EFAOGTNK", "IOAEUYLR", "ESNYKDTR"};

// The position of each name dial that shows its letter of the name.
constexpr std::array<int, 6> DogDialPositions() {
  std::array<int, 6> positions{};
  for (size_t i = 0; i < positions.size(); ++i) {
    positions[i] = static_cast<int>(kDogDialLetters[i].find(kDogName[i]));
  }
  return positions;
}
inline constexpr std::array<int, 6> kDogDials = DogDialPositions();
constexpr bool EveryLetterOnItsDial() {
  for (const int p : kDogDials) {
    if (p < 0 || p >= 8) return false;
  }
  return true;
}
static_assert(EveryLetterOnItsDial(), "each letter of the name is on its dial");

}  // namespace paw::room1_solutions
