// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/billboard.h"

#include "platform/math.h"

namespace paw {

// Follows the camera's viewing direction, not its position, in the late step that Awake switches
// on; without a camera the rotation stays unchanged.
void Billboard::Declare(Declarations& d) {
  d.Ref("m_TargetCamera", m_TargetCamera, Declarations::Need::Optional);
}

void Billboard::Awake() { SetLateProcess(true); }

void Billboard::LateUpdate() {
  if (!m_TargetCamera) return;
  object().SetLocalRotation(RotationBetween({0, 0, -1}, -m_TargetCamera->Forward()));
}

}  // namespace paw
