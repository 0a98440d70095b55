// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state words of the record's members, one enum per word set. Each enum has one table
// of (value, spelling), and the spellings are the file's own: the table is the only place
// a word is written, so a misspelt state no longer compiles.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace paw {

template <class E>
struct WordRow {
  E value;
  std::string_view spelling;
};

// An item (every `item…` member): not found yet, in the bar, spent, and the steps only some
// items go through (which ones each item may hold is checked when a save is read).
enum class ItemState {
  kNone,     // not found yet
  kGet,      // in the item bar
  kUsed,     // spent
  kSet,      // itemStick1/2, itemKey, itemKnob: freed, ready to take; itemSekiban_full: joined
  kLong,     // itemStick1: joined with stick 2
  kHook,     // itemStick1: the hook fitted too
  kUse1,     // itemScissors, itemOil: used once, still in hand
  kUseR,     // itemDriver: one screw out, the right one
  kUseL,     // itemDriver: one screw out, the left one
  kDirt,     // itemPlate: dirty in hand
  kPut,      // itemPlate: laid on the paw panel
  kWater,    // itemPlate washing; itemTank, itemWatergun filled
  kSink,     // itemClay: lying in the basin
  kHot,      // itemClay: softened by hot water
  kBroken,   // itemTank: off the water gun, with a hole
  kTankSet,  // itemWatergun: the filled tank fitted, before it becomes "water"
};
inline constexpr WordRow<ItemState> kItemStateWords[] = {
    {ItemState::kNone, ""},           {ItemState::kGet, "get"},   {ItemState::kUsed, "used"},
    {ItemState::kSet, "set"},         {ItemState::kLong, "long"}, {ItemState::kHook, "hook"},
    {ItemState::kUse1, "use1"},       {ItemState::kUseR, "useR"}, {ItemState::kUseL, "useL"},
    {ItemState::kDirt, "dirt"},       {ItemState::kPut, "put"},   {ItemState::kWater, "water"},
    {ItemState::kSink, "sink"},       {ItemState::kHot, "hot"},   {ItemState::kBroken, "broken"},
    {ItemState::kTankSet, "tankSet"},
};

// A door, lid or drawer that starts locked (`flagChest1/2`, `flagDogCover`, `flagSinkDoor`,
// `flagBox`, `flag_room2_Box[]`, `flag_lastDoor`): locked, unlocked but shut, open.
enum class DoorState { kLock, kClose, kOpen };
inline constexpr WordRow<DoorState> kDoorStateWords[] = {
    {DoorState::kLock, "lock"}, {DoorState::kClose, "close"}, {DoorState::kOpen, "open"}};

// `flagHighShelf`: the flap of the high shelf.
enum class HighShelfLock { kLock, kUnlock };
inline constexpr WordRow<HighShelfLock> kHighShelfLockWords[] = {
    {HighShelfLock::kLock, "lock"}, {HighShelfLock::kUnlock, "unlock"}};

// `flagHatch`: the hatch, until the dog's name dials are solved.
enum class HatchLock { kLock, kUnlock };
inline constexpr WordRow<HatchLock> kHatchLockWords[] = {{HatchLock::kLock, ""},
                                                         {HatchLock::kUnlock, "unlock"}};

// `flagTVShelfLock`: the TV shelf's doors, locked until its buttons are pressed.
enum class TVShelfLock { kLock, kClose, kOpen };
inline constexpr WordRow<TVShelfLock> kTVShelfLockWords[] = {
    {TVShelfLock::kLock, ""}, {TVShelfLock::kClose, "close"}, {TVShelfLock::kOpen, "open"}};

// `flagTVLever`: the lever beside the TV shelf, screwed under its cover until freed.
enum class TVLever { kScrewed, kDown, kMiddle, kUp };
inline constexpr WordRow<TVLever> kTVLeverWords[] = {{TVLever::kScrewed, ""},
                                                     {TVLever::kDown, "down"},
                                                     {TVLever::kMiddle, "middle"},
                                                     {TVLever::kUp, "up"}};

// `flagTVDisk`: the TV off, its tray out, the disk playing.
enum class TVDisk { kOff, kOpen, kPlay };
inline constexpr WordRow<TVDisk> kTVDiskWords[] = {
    {TVDisk::kOff, ""}, {TVDisk::kOpen, "open"}, {TVDisk::kPlay, "play"}};

// `flagDoorBtn`: the hatch's door button hidden, found, its cover open, the hatch door open.
enum class DoorBtn { kHidden, kFind, kOpen, kHatchOpen };
inline constexpr WordRow<DoorBtn> kDoorBtnWords[] = {{DoorBtn::kHidden, ""},
                                                     {DoorBtn::kFind, "find"},
                                                     {DoorBtn::kOpen, "open"},
                                                     {DoorBtn::kHatchOpen, "hatchOpen"}};

// `flagWindow`: the handle missing (the window stands open), then open or shut by it.
enum class WindowState { kNoHandle, kOpen, kClose };
inline constexpr WordRow<WindowState> kWindowStateWords[] = {
    {WindowState::kNoHandle, ""}, {WindowState::kOpen, "open"}, {WindowState::kClose, "close"}};

// `flagPetFoodStand`: the bones set so far, then the unlocked drawer shut or open.
enum class PetFoodStand { kEmpty, kSet1, kSet2, kOpen, kClose };
inline constexpr WordRow<PetFoodStand> kPetFoodStandWords[] = {{PetFoodStand::kEmpty, ""},
                                                               {PetFoodStand::kSet1, "set1"},
                                                               {PetFoodStand::kSet2, "set2"},
                                                               {PetFoodStand::kOpen, "open"},
                                                               {PetFoodStand::kClose, "close"}};

// `album_contents[]`: a photo not taken yet, taken, looked at in the album.
enum class AlbumPhoto { kNone, kLock, kUnlock };
inline constexpr WordRow<AlbumPhoto> kAlbumPhotoWords[] = {
    {AlbumPhoto::kNone, ""}, {AlbumPhoto::kLock, "lock"}, {AlbumPhoto::kUnlock, "unlock"}};

// The table of each enum, found by overload.
constexpr std::span<const WordRow<ItemState>> WordsOf(ItemState) { return kItemStateWords; }
constexpr std::span<const WordRow<DoorState>> WordsOf(DoorState) { return kDoorStateWords; }
constexpr std::span<const WordRow<HighShelfLock>> WordsOf(HighShelfLock) {
  return kHighShelfLockWords;
}
constexpr std::span<const WordRow<HatchLock>> WordsOf(HatchLock) { return kHatchLockWords; }
constexpr std::span<const WordRow<TVShelfLock>> WordsOf(TVShelfLock) { return kTVShelfLockWords; }
constexpr std::span<const WordRow<TVLever>> WordsOf(TVLever) { return kTVLeverWords; }
constexpr std::span<const WordRow<TVDisk>> WordsOf(TVDisk) { return kTVDiskWords; }
constexpr std::span<const WordRow<DoorBtn>> WordsOf(DoorBtn) { return kDoorBtnWords; }
constexpr std::span<const WordRow<WindowState>> WordsOf(WindowState) { return kWindowStateWords; }
constexpr std::span<const WordRow<PetFoodStand>> WordsOf(PetFoodStand) {
  return kPetFoodStandWords;
}
constexpr std::span<const WordRow<AlbumPhoto>> WordsOf(AlbumPhoto) { return kAlbumPhotoWords; }

// A table lists its enum's values in declaration order, each spelt once: a missing row would
// be written as nothing, a repeated spelling would read back as the wrong state.
template <class E, std::size_t N>
constexpr bool WellFormed(const WordRow<E> (&rows)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (rows[i].value != static_cast<E>(i)) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (rows[j].spelling == rows[i].spelling) return false;
    }
  }
  return true;
}
static_assert(WellFormed(kItemStateWords) && WellFormed(kDoorStateWords) &&
              WellFormed(kHighShelfLockWords) && WellFormed(kHatchLockWords) &&
              WellFormed(kTVShelfLockWords) && WellFormed(kTVLeverWords) &&
              WellFormed(kTVDiskWords) && WellFormed(kDoorBtnWords) &&
              WellFormed(kWindowStateWords) && WellFormed(kPetFoodStandWords) &&
              WellFormed(kAlbumPhotoWords));

template <class E>
concept StateWord = std::is_enum_v<E> && requires(E e) {
  WordsOf(e);
};

// The record's spelling of a state.
template <StateWord E>
constexpr std::string_view Spelling(E value) {
  for (const WordRow<E>& row : WordsOf(value)) {
    if (row.value == value) return row.spelling;
  }
  return {};
}

// The state a spelling names; nothing for a word the set does not have.
template <StateWord E>
constexpr std::optional<E> ParseWord(std::string_view spelling) {
  for (const WordRow<E>& row : WordsOf(E{})) {
    if (row.spelling == spelling) return row.value;
  }
  return std::nullopt;
}

}  // namespace paw
