// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/animations.h"
#include "room1/chest.h"
#include "room1/dial_switch.h"
#include "room1/hatch.h"
#include "room1/register.h"

namespace paw {

// Registers the hatch, animation, chest and dial controllers, each under a string spelled like its
// class, the lowercase `hatch` included.
void RegisterRoom1ChestHatchControllers(ControllerRegistry& registry) {
  registry.Add<hatch>("hatch");
  registry.Add<Animations>("Animations");
  registry.Add<Chest>("Chest");
  registry.Add<DialSwitch>("DialSwitch");
}

}  // namespace paw
