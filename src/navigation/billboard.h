// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"

namespace paw {

// Keeps a flat picture turned towards a camera: after every per-frame step its backward
// axis points back at the camera, so a quad facing its backward axis is always seen.
class Billboard : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Awake() override;
  void LateUpdate() override;

  GameObject* targetCamera() const { return m_TargetCamera; }
  void SetTargetCamera(GameObject* camera) { m_TargetCamera = camera; }

 private:
  GameObject* m_TargetCamera = nullptr;
};

}  // namespace paw
