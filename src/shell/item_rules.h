// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace paw {

class GameManager;

// What taking or spending an item changes. The shell only forwards the manager's bound item
// handlers here; each room's rules live with the layer that knows its devices and register
// themselves at start-up (the inventory's for room 1, room 2's own), so the shell needs
// nothing above it.
enum class ItemRoom { Room1, Room2 };

struct ItemRules {
  void (*take)(GameManager& manager, const std::string& item) = nullptr;
  void (*spend)(GameManager& manager, const std::string& item) = nullptr;
};

// Installs a room's rules; called from the room's register step, before any scene loads.
void RegisterItemRules(ItemRoom room, ItemRules rules);
// The room's rules; both calls empty (and logged once) when none were registered.
const ItemRules& ItemRulesOf(ItemRoom room);

}  // namespace paw
