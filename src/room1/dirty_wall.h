// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/tween.h"
#include "room1/others_part.h"

namespace paw {

class Declarations;

// The dirty loft wall: washed with the filled water gun, it shows its writing; the water
// runs down behind the baseboard and the heart is left where the gun was.
class DirtyWall : public OthersPart {
 public:
  using OthersPart::OthersPart;

  void Declare(Declarations& d);
  void Start();

  void OnClickDirtyWall();

  GameObject* wallDirt = nullptr;
  GameObject* wallDirtSprite = nullptr;
  GameObject* wallText = nullptr;
  GameObject* wallWatergun = nullptr;
  GameObject* watergunParticle = nullptr;
  GameObject* baseboardWater = nullptr;
  // The heart item's model: it shows once the wall is washed.
  GameObject* heart = nullptr;

 private:
  void WashWall();

  Tween wallTween_;
};

}  // namespace paw
