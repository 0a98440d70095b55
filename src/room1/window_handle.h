// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/tween.h"
#include "room1/others_part.h"

namespace paw {

class Declarations;

// The window: its handle fitted in the socket turns the leaves shut (the sun goes out) and
// open again.
class WindowHandle : public OthersPart {
 public:
  using OthersPart::OthersPart;

  void Declare(Declarations& d);
  void Start();

  void OnClickHandle();

  GameObject* handle = nullptr;
  GameObject* socketPanel = nullptr;
  std::vector<GameObject*> window;
  GameObject* sunLight = nullptr;

 private:
  void TurnHandle(bool closing);

  Tween handleTween_;
};

}  // namespace paw
