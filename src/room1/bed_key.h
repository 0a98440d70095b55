// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/tween.h"
#include "room1/others_part.h"

namespace paw {

class Declarations;

// The key under the loft bed: out of reach by hand, the joined stick pushes it out.
class BedKey : public OthersPart {
 public:
  using OthersPart::OthersPart;

  void Declare(Declarations& d);
  void Start();

  void OnClickKey();

  GameObject* stickLongStage = nullptr;
  // The key item's model where it lies under the bed.
  GameObject* keyStage = nullptr;

 private:
  Tween keyTween_;
};

}  // namespace paw
