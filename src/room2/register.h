// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"

namespace paw {

// Room 2's device controllers and dial locks.
void RegisterRoom2Controllers(ControllerRegistry& registry);
// What taking and spending room 2's items changes (the game manager's item handlers);
// the controllers' register step calls it.
void RegisterRoom2ItemRules();

}  // namespace paw
