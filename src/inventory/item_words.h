// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Short names for the items' state words in the save record, and the lookup from an item's
// name to the record member that holds its word.

#include <string_view>

#include "save/save_data.h"

namespace paw::words {

// Every item.
inline constexpr ItemState kNone = ItemState::kNone;
inline constexpr ItemState kGet = ItemState::kGet;
inline constexpr ItemState kUsed = ItemState::kUsed;
// itemStick1, itemStick2, itemKey, itemKnob: freed and ready to take.
inline constexpr ItemState kSet = ItemState::kSet;
// itemStick1: joined with stick 2, then with the hook.
inline constexpr ItemState kLong = ItemState::kLong;
inline constexpr ItemState kHook = ItemState::kHook;
// itemScissors, itemOil: used once and still in hand.
inline constexpr ItemState kUse1 = ItemState::kUse1;
// itemDriver: used on one of the two screws.
inline constexpr ItemState kUseR = ItemState::kUseR;
inline constexpr ItemState kUseL = ItemState::kUseL;
// itemPlate: dirty in hand, laid on the paw plate, washing in the sink.
inline constexpr ItemState kDirt = ItemState::kDirt;
inline constexpr ItemState kPut = ItemState::kPut;
// itemPlate, itemTank, itemWatergun: in the sink / filled with water.
inline constexpr ItemState kWater = ItemState::kWater;
// itemClay: laid in the basin; softened by hot water and taken again.
inline constexpr ItemState kSink = ItemState::kSink;
inline constexpr ItemState kHot = ItemState::kHot;
// itemTank: taken off the water gun, with a hole.
inline constexpr ItemState kBroken = ItemState::kBroken;
// itemWatergun: the filled tank is fitted, for the moment before it becomes "water".
inline constexpr ItemState kTankSet = ItemState::kTankSet;
// itemSekiban_full: the three pieces joined in box 3, ready to take.
inline constexpr ItemState kSetFull = ItemState::kSet;

// flagBox: the small box.
inline constexpr DoorState kBoxLock = DoorState::kLock;
inline constexpr DoorState kBoxOpen = DoorState::kOpen;

}  // namespace paw::words

namespace paw {

// The record member holding the state word of a room-1 or room-2 item ("book" is
// itemBook, "bone2" is itemBone[1], "sekiban0" is itemSekiban[0]); nullptr for other names.
ItemState* ItemWord(SaveData& save, std::string_view itemName);

}  // namespace paw
