// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state words room 2's record members take (`flag_room2_Box`, `itemPuzzle`,
// `itemSekiban`, `itemSekiban_full`, `flag_lastDoor`, `loadPosName`, `endingName`).
namespace paw::room2_words {

// A box or the exit door: locked, unlocked but shut, open.
inline constexpr const char* kLock = "lock";
inline constexpr const char* kClose = "close";
inline constexpr const char* kOpen = "open";
// An item: in the bar, spent (set into its place), joined in box 3 and ready to take.
inline constexpr const char* kGet = "get";
inline constexpr const char* kUsed = "used";
inline constexpr const char* kSet = "set";
// The ending the true door leads to.
inline constexpr const char* kTrueEnd = "trueEnd";
// The preference the true ending leaves for the title's cleared decoration.
inline constexpr const char* kClearKey = "check_gameclear";
inline constexpr const char* kClearValue = "gameclear";

}  // namespace paw::room2_words
