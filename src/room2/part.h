// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "navigation/place.h"

namespace paw {

class Engine;
class GameManager;
class GameObject;
class MainCtrl_room2;
class TouchManager;
class room2;
struct SaveData;

// What every device of room 2 reaches through the room: the engine, the record, the game's
// messages and the camera. The room's own object carries the long choreographies, so that
// they outlive the models they move.
class Room2Part {
 public:
  explicit Room2Part(room2& room) : room_(room) {}

 protected:
  Engine& engine() const;
  GameManager& game() const;
  MainCtrl_room2& view() const;
  TouchManager& touch() const;
  GameObject& host() const;
  SaveData& save() const;
  void SaveRecord() const;
  // The camera's viewpoint.
  Place At() const;

 private:
  room2& room_;
};

}  // namespace paw
