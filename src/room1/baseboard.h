// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/tween.h"
#include "room1/others_part.h"

namespace paw {

class Declarations;

// The loose baseboard under the window: lifted from its close-up, it shows what lies behind.
class Baseboard : public OthersPart {
 public:
  using OthersPart::OthersPart;

  void Declare(Declarations& d);
  void Start();

  void OnClickBaseboard();
  void OnClickBaseboardWater();

  GameObject* baseboard = nullptr;

 private:
  Tween baseboardTween_;
};

}  // namespace paw
