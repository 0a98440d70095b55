// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"

namespace paw {

// The camera controllers of every scene and the camera-facing sprites.
void RegisterNavigationControllers(ControllerRegistry& registry);

}  // namespace paw
