// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/register.h"

namespace paw {

// Registers all of room 1's controllers by calling the three group functions in turn.
void RegisterRoom1Controllers(ControllerRegistry& registry) {
  RegisterRoom1SinkTvControllers(registry);
  RegisterRoom1ChestHatchControllers(registry);
  RegisterRoom1OthersControllers(registry);
}

}  // namespace paw
