// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

// Breathes a camera's background between two colours for as long as the scene lasts.
class ChangeBGColor : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  GameObject* cam = nullptr;
  Color color_1{0.196f, 0.177f, 0.255f, 1};
  Color color_2{0.24f, 0.19f, 0.27f, 1};

 private:
  Tween cycle_;
};

}  // namespace paw
