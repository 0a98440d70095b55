// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/register.h"

#include "navigation/billboard.h"
#include "navigation/main_ctrl.h"
#include "navigation/main_ctrl_prologue.h"
#include "navigation/main_ctrl_room2.h"
#include "navigation/tap_finger.h"
#include "navigation/tap_pulse.h"
#include "navigation/touch_manager.h"

namespace paw {

// Ties each controller class of the camera and hint code to a text name that spells the class
// exactly, with WillRenderObj entered apart from TapFinger because it is a controller of its own,
// though both share one header.
void RegisterNavigationControllers(ControllerRegistry& registry) {
  registry.Add<MainCtrl>("MainCtrl");
  registry.Add<Billboard>("Billboard");
  registry.Add<MainCtrl_room2>("MainCtrl_room2");
  registry.Add<MainCtrl_prologue>("MainCtrl_prologue");
  registry.Add<TapFinger>("TapFinger");
  registry.Add<TapPulse>("TapPulse");
  registry.Add<WillRenderObj>("WillRenderObj");
  registry.Add<TouchManager>("TouchManager");
}

}  // namespace paw
