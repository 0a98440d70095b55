// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/tween.h"
#include "room2/part.h"

namespace paw {

class Declarations;
class StoneBlocks;

// The lever inside box 3: pulled left (or tapped), it raises the stone blocks into a bridge.
class Bridge : public Room2Part {
 public:
  Bridge(room2& room, StoneBlocks& blocks) : Room2Part(room), blocks_(blocks) {}

  void Declare(Declarations& d);
  void Start();

  void PointerDownLever();
  void PointerUpLever();

  GameObject* box3Lever = nullptr;

 private:
  StoneBlocks& blocks_;
  Tween leverTween_;
};

}  // namespace paw
