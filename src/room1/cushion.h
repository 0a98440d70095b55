// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/tween.h"
#include "room1/others_part.h"

namespace paw {

class Declarations;

// The cushion: turned over it shows a stitch; cut with the scissors it gives up a bone.
class Cushion : public OthersPart {
 public:
  using OthersPart::OthersPart;

  void Declare(Declarations& d);
  void Start();

  void OnClickCushion(const std::string& name);
  void OnClickBone_cushion();

  GameObject* cushion = nullptr;
  GameObject* cushionSeam = nullptr;
  // The bone item's model, in the cut cushion until it is taken.
  GameObject* bone2 = nullptr;
  bool cushionReverse = false;

 private:
  Tween cushionTween_;
};

}  // namespace paw
