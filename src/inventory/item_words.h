// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state words of the items in the save record, and the lookup from an item's name to
// the record member that holds its word.

#include <string>
#include <string_view>

#include "save/save_data.h"

namespace paw::words {

// Every item.
inline constexpr std::string_view kNone = "";
inline constexpr std::string_view kGet = "get";
inline constexpr std::string_view kUsed = "used";
// itemStick1, itemStick2, itemKey, itemKnob: freed and ready to take.
inline constexpr std::string_view kSet = "set";
// itemStick1: joined with stick 2, then with the hook.
inline constexpr std::string_view kLong = "long";
inline constexpr std::string_view kHook = "hook";
// itemScissors, itemOil: used once and still in hand.
inline constexpr std::string_view kUse1 = "use1";
// itemDriver: used on one of the two screws.
inline constexpr std::string_view kUseR = "useR";
inline constexpr std::string_view kUseL = "useL";
// itemPlate: dirty in hand, laid on the paw plate, washing in the sink.
inline constexpr std::string_view kDirt = "dirt";
inline constexpr std::string_view kPut = "put";
// itemPlate, itemTank, itemWatergun: in the sink / filled with water.
inline constexpr std::string_view kWater = "water";
// itemClay: laid in the basin; softened by hot water and taken again.
inline constexpr std::string_view kSink = "sink";
inline constexpr std::string_view kHot = "hot";
// itemTank: taken off the water gun, with a hole.
inline constexpr std::string_view kBroken = "broken";
// itemWatergun: the filled tank is fitted, for the moment before it becomes "water".
inline constexpr std::string_view kTankSet = "tankSet";
// itemSekiban_full: the three pieces joined in box 3, ready to take.
inline constexpr std::string_view kSetFull = "set";

// flagBox: the small box.
inline constexpr std::string_view kBoxLock = "lock";
inline constexpr std::string_view kBoxOpen = "open";

}  // namespace paw::words

namespace paw {

// The record member holding the state word of a room-1 or room-2 item ("book" is
// itemBook, "bone2" is itemBone[1], "sekiban0" is itemSekiban[0]); nullptr for other names.
std::string* ItemWord(SaveData& save, std::string_view itemName);

}  // namespace paw
