// SPDX-License-Identifier: GPL-3.0-or-later
#include "inventory/register.h"

#include "inventory/item_manager.h"
#include "inventory/item_manager_room2.h"

namespace paw {

// Installs room 1's take and spend rules, then adds both rooms' inventory controllers to the
// registry by name.
void RegisterInventoryControllers(ControllerRegistry& registry) {
  RegisterRoom1ItemRules();
  registry.Add<ItemManager>("ItemManager");
  registry.Add<ItemManager_room2>("ItemManager_room2");
}

}  // namespace paw
