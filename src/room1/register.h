// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"

namespace paw {

// Room 1's device controllers, by device group.
void RegisterRoom1Controllers(ControllerRegistry& registry);
void RegisterRoom1SinkTvControllers(ControllerRegistry& registry);      // register_sink_tv.cpp
void RegisterRoom1ChestHatchControllers(ControllerRegistry& registry);  // register_chest_hatch.cpp
void RegisterRoom1OthersControllers(ControllerRegistry& registry);      // register_others.cpp

}  // namespace paw
