// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/tween.h"
#include "room2/part.h"

namespace paw {

class Declarations;
class StoneBlocks;

// The lever deep under the water on block 1: pulled down (or tapped), it sinks the blocks
// with the player on them, down to the true door.
class BlockDownLever : public Room2Part {
 public:
  BlockDownLever(room2& room, StoneBlocks& blocks) : Room2Part(room), blocks_(blocks) {}

  void Declare(Declarations& d);
  void Start();

  void PointerDownBlockDown();
  void PointerUpBlockDown();

  GameObject* blockDownLever = nullptr;

 private:
  StoneBlocks& blocks_;
  Tween leverTween_;
};

}  // namespace paw
