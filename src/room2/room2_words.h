// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/save_words.h"

// The state words room 2's record members take (`flag_room2_Box`, `itemPuzzle`,
// `itemSekiban`, `itemSekiban_full`, `flag_lastDoor`, `loadPosName`, `endingName`).
namespace paw::room2_words {

// A box or the exit door: locked, unlocked but shut, open.
inline constexpr DoorState kLock = DoorState::kLock;
inline constexpr DoorState kClose = DoorState::kClose;
inline constexpr DoorState kOpen = DoorState::kOpen;
// An item: not found, in the bar, spent (set into its place), joined in box 3 and ready to
// take.
inline constexpr ItemState kNone = ItemState::kNone;
inline constexpr ItemState kGet = ItemState::kGet;
inline constexpr ItemState kUsed = ItemState::kUsed;
inline constexpr ItemState kSet = ItemState::kSet;
// The ending the true door leads to.
inline constexpr const char* kTrueEnd = "trueEnd";
// The preference the true ending leaves for the title's cleared decoration.
inline constexpr const char* kClearKey = "check_gameclear";
inline constexpr const char* kClearValue = "gameclear";

}  // namespace paw::room2_words
