// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math.h"

namespace paw {

// How far a finger may move (pixels, on either axis alone) and still tap: past it the press
// is a swipe or a drag for every control, the room's look-around and the item zoom alike.
inline constexpr float kSwipeThreshold = 30;

// What a press-release pair was: too short to say (None), a touch, or a swipe.
enum class Swipe : std::uint8_t { None, Touch, Up, Down, Left, Right };

// Spellings in enum order, as scene settings and the tests write them.
inline constexpr std::string_view kSwipeNames[] = {"", "touch", "up", "down", "left", "right"};

constexpr std::string_view SwipeName(Swipe s) { return kSwipeNames[static_cast<std::size_t>(s)]; }

// The swipe of that spelling; nothing for another word.
std::optional<Swipe> SwipeNamed(std::string_view name);

// Whether a move goes past the swipe threshold on either axis.
bool PastSwipeThreshold(Vec2 move);

// What a press-release pair makes, from the move between them (pixels, y upwards): the
// longer axis decides, and a move longer than `threshold` along it is Up, Down, Left or
// Right. A move along neither axis more than the other (a release where the press was) is
// Touch. A shorter move gives None, which each caller reads its own way: the room's touch
// feedback keeps its previous gesture, a page swipe takes it as a touch.
Swipe ClassifyGesture(Vec2 move, float threshold);

}  // namespace paw
