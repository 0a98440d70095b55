// SPDX-License-Identifier: GPL-3.0-or-later
#include "inventory/item_words.h"

#include <utility>

namespace paw {

// Finds an item's state word by pairing each item name with the address of its member in the given
// record. The table is built on every call because those addresses belong to `s`; the result
// points into that record, so writing through it changes the record, and it must not outlive it.
ItemState* ItemWord(SaveData& s, std::string_view itemName) {
  // clang-format off
  const std::pair<std::string_view, ItemState*> members[] = {
      {"plate", &s.itemPlate},        {"book", &s.itemBook},
      {"stick1", &s.itemStick1},      {"stick2", &s.itemStick2},
      {"key", &s.itemKey},            {"oil", &s.itemOil},
      {"memo", &s.itemMemo},          {"driver", &s.itemDriver},
      {"bone1", &s.itemBone[0]},      {"bone2", &s.itemBone[1]},
      {"bone3", &s.itemBone[2]},      {"scissors", &s.itemScissors},
      {"ribbon", &s.itemRibbon},      {"handle", &s.itemHandle},
      {"box", &s.itemBox},            {"hook", &s.itemHook},
      {"remote", &s.itemRemote},      {"disk", &s.itemDisk},
      {"telescope", &s.itemTelescope}, {"knob", &s.itemKnob},
      {"nejimaki", &s.itemNejimaki},  {"valve", &s.itemValve},
      {"clay", &s.itemClay},          {"watergun", &s.itemWatergun},
      {"tank", &s.itemTank},          {"heart", &s.itemHeart},
      {"puzzle", &s.itemPuzzle},      {"sekiban0", &s.itemSekiban[0]},
      {"sekiban1", &s.itemSekiban[1]}, {"sekiban2", &s.itemSekiban[2]},
      {"sekiban_full", &s.itemSekiban_full},
  };
  // clang-format on
  for (const auto& [name, member] : members) {
    // Names are compared whole and case counts: "sekiban" matches none of the four entries that
    // begin with it.
    if (name == itemName) return member;
  }
  return nullptr;
}

}  // namespace paw
