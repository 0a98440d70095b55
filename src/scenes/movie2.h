#pragma once

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

// From the hatch down into the stone chamber: the camera climbs down the ladder rung by
// rung, lands, turns round and steps in. The controller's own object is the camera rig.
class Movie2 : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  GameObject* imageBackBlack = nullptr;
  float tweenTime = 0.8f;

 private:
  Tween sequence_;
};

}  // namespace paw
