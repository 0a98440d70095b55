// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/high_shelf.h"
#include "room1/ladder_switch.h"
#include "room1/others.h"
#include "room1/register.h"

namespace paw {

// Registers the small-device, high-shelf and ladder-lock controllers, each under a string spelled
// like its class name.
void RegisterRoom1OthersControllers(ControllerRegistry& registry) {
  registry.Add<Others>("Others");
  registry.Add<HighShelf>("HighShelf");
  registry.Add<LadderSwitch>("LadderSwitch");
}

}  // namespace paw
