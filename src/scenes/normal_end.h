// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"
#include "platform/tween.h"

namespace paw {

// The normal ending: the closing text fades in with the clear jingle, then waits for a tap
// to return to the title.
class NormalEnd : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  // Fades the text out and the screen to black, then loads the title.
  void LoadTitleScene();

  GameObject* text_group = nullptr;
  GameObject* fadeObject = nullptr;
  GameObject* fade_Image = nullptr;

 private:
  Tween sequence_;
};

}  // namespace paw
