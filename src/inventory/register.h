// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"

namespace paw {

// The item bars and zoom views of both rooms.
void RegisterInventoryControllers(ControllerRegistry& registry);
// What taking and spending room 1's items changes (the game manager's item handlers);
// the controllers' register step calls it.
void RegisterRoom1ItemRules();

}  // namespace paw
