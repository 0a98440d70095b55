// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace paw {

// Words of `flagWindow`: handle missing (window open), open, closed.
inline constexpr std::string_view kWindowNoHandle = "";
inline constexpr std::string_view kWindowOpen = "open";
inline constexpr std::string_view kWindowClose = "close";
// Words of `flagPetFoodStand`: bones set so far, then the unlocked drawer shut or open.
inline constexpr std::string_view kStandEmpty = "";
inline constexpr std::string_view kStandSet1 = "set1";
inline constexpr std::string_view kStandSet2 = "set2";
inline constexpr std::string_view kStandClose = "close";
inline constexpr std::string_view kStandOpen = "open";
// Words of `itemStick1` (`itemStick2` shares the first three): fixed, oiled, taken, joined,
// hooked.
inline constexpr std::string_view kStickFixed = "";
inline constexpr std::string_view kStickOiled = "set";
inline constexpr std::string_view kStickTaken = "get";
inline constexpr std::string_view kStickLong = "long";
inline constexpr std::string_view kStickHook = "hook";
// Words of `itemKey`: under the bed, pushed out.
inline constexpr std::string_view kKeyUnderBed = "";
inline constexpr std::string_view kKeyPushed = "set";
// Words of `itemWatergun` room 1's devices read: filled, spent on the wall.
inline constexpr std::string_view kWatergunFilled = "water";
inline constexpr std::string_view kWatergunUsed = "used";

}  // namespace paw
