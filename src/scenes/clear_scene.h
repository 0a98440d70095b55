// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

// The true ending: the congratulation panel settles in out of a white flash, then waits for
// a tap to return to the title.
class ClearScene : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  // Fades to black and loads the title.
  void LoadTitleScene();

  GameObject* congrats_obj = nullptr;
  GameObject* fadeObject = nullptr;
  GameObject* fade_Image = nullptr;

 private:
  Tween sequence_;
};

}  // namespace paw
