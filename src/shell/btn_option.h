// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"
#include "platform/math.h"

namespace paw {

// Press feedback of a button: it shrinks a little while held.
class BtnOption : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;
  void LateUpdate() override;

  void PointerDown();
  void PointerUp();

 private:
  Vec3 defaultScale_{1, 1, 1};
};

}  // namespace paw
