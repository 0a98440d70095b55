// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/tween.h"
#include "room2/part.h"

namespace paw {

class Boxes;
class Declarations;

// The seat on the lid of box 3: the three tablet pieces laid in it unlock the box, and the
// screw inside joins them into one tablet that is lifted off the shut lid.
class TabletSeat : public Room2Part {
 public:
  TabletSeat(room2& room, Boxes& boxes) : Room2Part(room), boxes_(boxes) {}

  void Declare(Declarations& d);
  void Start();

  void OnClickBlocks();
  void OnClickBox3Screw();

  std::vector<GameObject*> sekiban;
  GameObject* box3_screw = nullptr;

 private:
  void PutSekibanAnim(int num);
  void UnlockBox3Anim();

  Boxes& boxes_;
  Tween sekibanTween_;
  Tween screwTween_;
};

}  // namespace paw
