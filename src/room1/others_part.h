// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "navigation/place.h"
#include "platform/tween.h"

namespace paw {

class Engine;
class GameManager;
class GameObject;
class MainCtrl;
class Others;
struct SaveData;

// What each of room 1's smaller devices reaches through the `Others` controller: the
// engine, the record, the game's messages and the camera.
class OthersPart {
 public:
  explicit OthersPart(Others& others) : others_(others) {}

 protected:
  Engine& engine() const;
  GameManager& game() const;
  MainCtrl& view() const;
  GameObject& host() const;
  SaveData& save() const;
  // The camera's viewpoint.
  Place at() const;
  void TouchIcon(const std::string& name) const;
  // Stops what runs in `slot` and runs `sequence` there, input held under `owner` until it
  // ends.
  void Held(Tween& slot, Tween sequence, std::string_view owner) const;
  // Shows or hides an object the scene may leave out.
  static void Show(GameObject* o, bool shown);

 private:
  Others& others_;
};

}  // namespace paw
