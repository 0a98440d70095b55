#pragma once

#include "platform/controller.h"

namespace paw {

// The item bars and zoom views of both rooms.
void RegisterInventoryControllers(ControllerRegistry& registry);

}  // namespace paw
