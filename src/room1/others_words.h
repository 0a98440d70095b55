// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "save/save_words.h"

namespace paw {

// Words of `flagWindow`: handle missing (window open), open, closed.
inline constexpr WindowState kWindowNoHandle = WindowState::kNoHandle;
inline constexpr WindowState kWindowOpen = WindowState::kOpen;
inline constexpr WindowState kWindowClose = WindowState::kClose;
// Words of `flagPetFoodStand`: bones set so far, then the unlocked drawer shut or open.
inline constexpr PetFoodStand kStandEmpty = PetFoodStand::kEmpty;
inline constexpr PetFoodStand kStandSet1 = PetFoodStand::kSet1;
inline constexpr PetFoodStand kStandSet2 = PetFoodStand::kSet2;
inline constexpr PetFoodStand kStandClose = PetFoodStand::kClose;
inline constexpr PetFoodStand kStandOpen = PetFoodStand::kOpen;
// Words of `itemStick1` (`itemStick2` shares the first three): fixed, oiled, taken, joined,
// hooked.
inline constexpr ItemState kStickFixed = ItemState::kNone;
inline constexpr ItemState kStickOiled = ItemState::kSet;
inline constexpr ItemState kStickTaken = ItemState::kGet;
inline constexpr ItemState kStickLong = ItemState::kLong;
inline constexpr ItemState kStickHook = ItemState::kHook;
// Words of `itemKey`: under the bed, pushed out.
inline constexpr ItemState kKeyUnderBed = ItemState::kNone;
inline constexpr ItemState kKeyPushed = ItemState::kSet;
// Words of `itemWatergun` room 1's devices read: filled, spent on the wall.
inline constexpr ItemState kWatergunFilled = ItemState::kWater;
inline constexpr ItemState kWatergunUsed = ItemState::kUsed;

}  // namespace paw
