// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/tween.h"
#include "room2/part.h"

namespace paw {

class Declarations;
class StoneBlocks;

// The true door at the bottom of the pool and its switch: held, it lights its lamps one by
// one; let go at the right counts and held to the last, it opens the door to the true ending.
class TrueDoor : public Room2Part {
 public:
  TrueDoor(room2& room, StoneBlocks& blocks) : Room2Part(room), blocks_(blocks) {}

  void Declare(Declarations& d);
  void Start();

  void PointerDownDoorSwitch();
  void PointerUpDoorSwitch();
  void OnClickTrueDoor();
  // One frame of the held switch; does nothing once it is let go.
  void Update();

  GameObject* trueDoorSwitch = nullptr;
  // Sprites of a lamp: off, lit.
  std::array<std::string, 2> doorTrueLamp{"trueDoorLamp_off", "trueDoorLamp_on"};
  std::vector<GameObject*> doorTrueLampSR;
  std::array<bool, 8> lightUpLamp{};
  GameObject* fx_charge = nullptr;
  GameObject* fx_kirakira_obj = nullptr;
  GameObject* door_true = nullptr;
  GameObject* doorLight1 = nullptr;
  GameObject* doorLight2 = nullptr;
  GameObject* doorLight_camera = nullptr;
  GameObject* doorLight_camera_SR = nullptr;
  GameObject* fx_light = nullptr;

  // The switch: held now, for how long, and the rhythm entered so far.
  bool startTimer = false;
  double pointerDownTime = 0;
  std::string lightInOrder;

 private:
  void ChangeLampSprite(int srNum);
  void ResetLampSprite();
  void OpenDoor();
  void StopSwitchTimer();

  StoneBlocks& blocks_;
  Tween switchTween_;
  Tween doorTween_;
  // The press frame is not part of the time held: the timer counts from the next frame.
  long pressFrame_ = -1;
};

}  // namespace paw
