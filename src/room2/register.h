#pragma once

#include "platform/controller.h"

namespace paw {

// Room 2's device controllers and dial locks.
void RegisterRoom2Controllers(ControllerRegistry& registry);

}  // namespace paw
