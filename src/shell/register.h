// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"

namespace paw {

// The game manager, menu, album and hint controllers.
void RegisterShellControllers(ControllerRegistry& registry);

}  // namespace paw
