// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/register.h"

#include "room2/room2.h"
#include "room2/room2_dials.h"
#include "room2/room2_door_dials.h"

namespace paw {

// Installs room 2's item rules along with its three controllers, each added under the name of its
// class.
void RegisterRoom2Controllers(ControllerRegistry& registry) {
  RegisterRoom2ItemRules();
  registry.Add<room2>("room2");
  registry.Add<room2_dials>("room2_dials");
  registry.Add<room2_doorDials>("room2_doorDials");
}

}  // namespace paw
