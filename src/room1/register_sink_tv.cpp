// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/register.h"
#include "room1/sink.h"
#include "room1/tv_switch.h"

namespace paw {

// Registers the sink and TV switch controllers under strings spelled like their class names.
void RegisterRoom1SinkTvControllers(ControllerRegistry& registry) {
  registry.Add<Sink>("Sink");
  registry.Add<TVSwitch>("TVSwitch");
}

}  // namespace paw
