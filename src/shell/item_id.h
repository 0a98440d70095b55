// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace paw {

// An item of either room. Scene bindings, the record's `itemX` members, the selected item
// and the play driver's report spell them as in kItemNames.
enum class Item : std::uint8_t {
  // The first room's, in its inventory's order.
  Plate,
  Book,
  Stick1,
  Stick2,
  Key,
  Oil,
  Memo,
  Driver,
  Bone1,
  Bone2,
  Bone3,
  Scissors,
  Ribbon,
  Handle,
  Box,
  Hook,
  Remote,
  Disk,
  Telescope,
  Knob,
  Nejimaki,
  Valve,
  Clay,
  Watergun,
  Tank,
  Heart,
  // The stone chamber's.
  Puzzle,
  Sekiban0,
  Sekiban1,
  Sekiban2,
  SekibanFull,
};

// Spellings in enum order.
inline constexpr std::string_view kItemNames[] = {
    "plate",  "book",  "stick1",    "stick2",   "key",      "oil",      "memo",         "driver",
    "bone1",  "bone2", "bone3",     "scissors", "ribbon",   "handle",   "box",          "hook",
    "remote", "disk",  "telescope", "knob",     "nejimaki", "valve",    "clay",         "watergun",
    "tank",   "heart", "puzzle",    "sekiban0", "sekiban1", "sekiban2", "sekiban_full",
};
static_assert(std::size(kItemNames) == static_cast<std::size_t>(Item::SekibanFull) + 1);

constexpr std::string_view ItemName(Item item) {
  return kItemNames[static_cast<std::size_t>(item)];
}

// The item of that spelling; nothing for a name no item has.
constexpr std::optional<Item> ItemNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kItemNames); ++i) {
    if (kItemNames[i] == name) return static_cast<Item>(i);
  }
  return std::nullopt;
}

// Whether a name read from the record or a binding ("" for none) spells the item.
constexpr bool operator==(std::string_view name, Item item) { return name == ItemName(item); }

}  // namespace paw
