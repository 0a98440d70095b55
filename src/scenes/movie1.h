// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"
#include "platform/tween.h"
#include "scenes/skip_hold.h"

namespace paw {

// The opening cutscene: the dog at home with the photo album, cut into three shots, then
// on to the prologue. The controller's own object is the camera rig it moves.
class Movie1 : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;
  void Update() override;

  GameObject* cam = nullptr;
  GameObject* imageBackBlack = nullptr;
  // The hold-to-skip ring; without it the cutscene cannot be skipped.
  GameObject* skipRing = nullptr;
  GameObject* dog_animControl = nullptr;
  GameObject* tail_animControl = nullptr;
  GameObject* album_animControl = nullptr;
  GameObject* album = nullptr;
  float defaultFov = 53;

 private:
  // Cuts to a shot: field of view and rig pose at once.
  void Cut(float fieldOfView, Vec3 position, Vec3 rotation);

  SkipHold skip_;
  Tween sequence_;
};

}  // namespace paw
