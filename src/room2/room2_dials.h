// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/controller.h"
#include "platform/gesture.h"
#include "platform/tween.h"
#include "room2/solutions.h"

namespace paw {

class GameManager;
class MainCtrl_room2;
class TouchManager;

// The three-wheel key dial on the hasp of box 1: swiped up or down, it opens the box at
// 5-8-3 once the puzzle piece has been found.
class room2_dials : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  void PointerDownDial();
  void PointerUpDial(int num);

  GameManager* gameManager = nullptr;
  MainCtrl_room2* mainCtrl_room2 = nullptr;
  TouchManager* touchManager = nullptr;
  GameObject* metalParts = nullptr;
  GameObject* dialKey = nullptr;
  std::vector<GameObject*> keyDialObject;
  double tweenTime = 0.4;

 private:
  void OnkeyDial(int num, Swipe direction);
  void CheckDialPass();

  std::array<Tween, room2_solutions::kKeyDial.size()> wheelTween_;
  Tween unlockTween_;
};

}  // namespace paw
