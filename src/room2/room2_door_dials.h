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
class room2;

// The exit door's panel of five wheels and its confirm switch: one combination opens the
// door to the normal ending, another turns the panel round to the slot for the joined tablet.
// The controller sits on the panel itself, which is what turns and slides aside.
class room2_doorDials : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  void PointerDownDial();
  void PointerUpDial(int num);
  void PointerDownDoorSwitch();
  void PointerUpDoorSwitch();
  void PointerClickSekiban_door();

  GameManager* gameManager = nullptr;
  MainCtrl_room2* mainCtrl_room2 = nullptr;
  TouchManager* touchManager = nullptr;
  paw::room2* room2 = nullptr;
  GameObject* doorSwitch = nullptr;
  GameObject* doorR = nullptr;
  GameObject* doorL = nullptr;
  GameObject* doorLight = nullptr;
  GameObject* doorLight_camera = nullptr;
  GameObject* doorLight_camera_SR = nullptr;
  GameObject* fx_light = nullptr;
  GameObject* sekiban_full = nullptr;
  GameObject* sekibanRender = nullptr;
  GameObject* sekibanCol = nullptr;
  GameObject* doorOutside = nullptr;
  std::vector<GameObject*> doorDialObject;
  double tweenTime = 0.4;

 private:
  bool AtDoor() const;
  void OndoorDial(int num, Swipe direction);
  void CheckDialPass();
  void OpenDoor();
  void RotateDoorParts();
  void EnableSlot(bool enabled);

  std::array<Tween, room2_solutions::kDoorNormal.size()> wheelTween_;
  Tween switchTween_;
  Tween tabletTween_;
  Tween doorTween_;
};

}  // namespace paw
