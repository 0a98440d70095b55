// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/show_opened.h"

#include "navigation/main_ctrl.h"
#include "platform/engine.h"

namespace paw {

// Builds one sequence linked to the camera controller's object. The viewpoint is checked when the
// 1.4 seconds are up, not at the call, and `give` plays `tweenTime` later even if the camera
// stayed.
Tween ShowWhatOpened(MainCtrl& mainCtrl, Place from, Place viewpoint, Tween give) {
  Tween seq = mainCtrl.engine().tweens.Sequence();
  seq.InsertCallback(kUnlockAccentTime,
                     [&mainCtrl, from, viewpoint] {
                       if (mainCtrl.cameraLocation == from) mainCtrl.MoveCameraPosition(viewpoint);
                     })
      .Insert(kUnlockAccentTime + mainCtrl.tweenTime, give)
      .Link(&mainCtrl.object());
  return seq;
}

}  // namespace paw
