#pragma once

#include "platform/controller.h"

namespace paw {

// The camera controllers, the touch manager and the camera-facing sprites.
void RegisterNavigationControllers(ControllerRegistry& registry);

}  // namespace paw
