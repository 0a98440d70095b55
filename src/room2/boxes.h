// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <vector>

#include "platform/tween.h"
#include "room2/part.h"

namespace paw {

class Declarations;

// The four boxes: their lids, locked, shut or open, and what lies in each.
class Boxes : public Room2Part {
 public:
  using Room2Part::Room2Part;

  void Declare(Declarations& d);
  void Start();

  void OnClickBoxCover(int num);
  // The unlock accent, then the camera back at the box, whose lid springs with a click.
  void ShowUnlocked(int num, Place viewpoint);

  std::vector<GameObject*> boxCover;
  // What lies in each box: touchable only while its lid is open (walls are no tap targets).
  std::array<std::vector<GameObject*>, 4> boxContents;

 private:
  void EnableContents(int box);
  void SpringLid(int num);

  // One choreography each; killed before it restarts.
  std::array<Tween, 4> lidTween_;
  Tween unlockTween_;
};

}  // namespace paw
