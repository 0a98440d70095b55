// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controller.h"

namespace paw {

class GameManager;

// Keeps the dog's clockwork turning once its winding key has been used.
class Animations : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;
  void Update() override;

  // Turns the object carrying this component slowly about its own z axis.
  void ChangeRotateObject();

  GameManager* gameManager = nullptr;
  bool rotateNeji = false;
  GameObject* nejimaki = nullptr;
};

}  // namespace paw
