// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <vector>

#include "platform/tween.h"
#include "room2/part.h"

namespace paw {

class Boxes;
class Declarations;

// The puzzle lock of box 2: the puzzle box set in its hollow, its three buttons pressed in
// the order box 1's floor shows.
class PuzzleLock : public Room2Part {
 public:
  PuzzleLock(room2& room, Boxes& boxes) : Room2Part(room), boxes_(boxes) {}

  void Declare(Declarations& d);
  void Start();

  void OnClickParts();
  void OnClickRemoveParts();
  void PointerDownPuzzle(int num);
  void PointerUpPuzzle(int num);

  GameObject* puzzle_box2 = nullptr;
  GameObject* puzzle_removeBtn = nullptr;
  std::vector<GameObject*> puzzleBtn;

 private:
  Boxes& boxes_;
  std::array<Tween, 3> puzzleBtnTween_;
  Tween puzzleTween_;
};

}  // namespace paw
