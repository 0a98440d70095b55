// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"
#include "platform/tween.h"
#include "scenes/skip_hold.h"

namespace paw {

// From the hatch down into the stone chamber: the camera climbs down the ladder rung by
// rung, lands, turns round and steps in. The controller's own object is the camera rig.
class Movie2 : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;
  void Update() override;

  GameObject* imageBackBlack = nullptr;
  // The hold-to-skip ring; without it the cutscene cannot be skipped.
  GameObject* skipRing = nullptr;
  float tweenTime = 0.8f;

 private:
  SkipHold skip_;
  Tween sequence_;
};

}  // namespace paw
