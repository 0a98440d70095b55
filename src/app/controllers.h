// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"

namespace paw {

// Every controller class that scene data may name.
void RegisterGameControllers(ControllerRegistry& registry);

}  // namespace paw
