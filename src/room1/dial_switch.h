// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/controller.h"
#include "platform/gesture.h"
#include "platform/tween.h"
#include "room1/solutions.h"

namespace paw {

class GameManager;
class MainCtrl;
class TouchManager;

// The three digit dials beside the sink: once the TV shows its picture, the right digits
// unlock the sink cabinet and show the telescope inside it.
class DialSwitch : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  void PointerDownDial();
  void PointerUpDial(int num);

  GameManager* gameManager = nullptr;
  MainCtrl* mainCtrl = nullptr;
  TouchManager* touchManager = nullptr;
  std::vector<GameObject*> dialSwitchObject;
  double tweenTime = 0.4;
  GameObject* itemTelescope = nullptr;
  // The sink cabinet's left and right leaves, which the lock holds shut.
  std::vector<GameObject*> sinkDoors;

 private:
  void OnDialSwitch(int num, Swipe direction);
  void CheckDialPass();

  std::array<Tween, room1_solutions::kDialSwitchDigits.size()> dialTween;
  Tween openTween;
};

}  // namespace paw
