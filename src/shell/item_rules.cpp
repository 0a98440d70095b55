// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/item_rules.h"

#include <array>
#include <cstddef>

#include "platform/log.h"

namespace paw {
namespace {

// One row per room, filled by explicit register calls: a static initialiser in a room's
// library would be dropped by the linker when nothing else there is referenced.
std::array<ItemRules, 2>& Table() {
  static std::array<ItemRules, 2> table{};
  return table;
}

}  // namespace

void RegisterItemRules(ItemRoom room, ItemRules rules) {
  Table()[static_cast<std::size_t>(room)] = rules;
}

const ItemRules& ItemRulesOf(ItemRoom room) {
  const ItemRules& rules = Table()[static_cast<std::size_t>(room)];
  if (!rules.take || !rules.spend) {
    static bool told = false;
    if (!told) Log("GameManager: no item rules registered for a room; items do nothing");
    told = true;
  }
  return rules;
}

}  // namespace paw
