// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"

namespace paw {

// The title, cutscene and ending controllers.
void RegisterSceneControllers(ControllerRegistry& registry);

}  // namespace paw
