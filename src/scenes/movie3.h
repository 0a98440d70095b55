// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"
#include "platform/tween.h"
#include "scenes/skip_hold.h"

namespace paw {

// The true ending's cutscene: out of the chamber into the light, the dog and its person
// run after the album while the sky slowly changes colour; then the closing panel.
class Movie3 : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;
  void Update() override;

  GameObject* cam = nullptr;
  GameObject* imageBackBlack = nullptr;
  // The hold-to-skip ring; without it the cutscene cannot be skipped.
  GameObject* skipRing = nullptr;
  GameObject* dog_human_animControl = nullptr;
  GameObject* album = nullptr;
  GameObject* fx_dust = nullptr;
  GameObject* album_animControl = nullptr;
  GameObject* bg_color = nullptr;
  float defaultFov = 53;

 private:
  SkipHold skip_;
  Tween sequence_;
  Tween sky_;
};

}  // namespace paw
