// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/tween.h"
#include "room1/others_part.h"
#include "save/save_words.h"

namespace paw {

class Declarations;

// The coat rack: its two sticks come off once oiled and join into one, the hook goes on the
// joined stick, and the ribbon on the hat is cut free with the scissors.
class CoatRack : public OthersPart {
 public:
  using OthersPart::OthersPart;

  void Declare(Declarations& d);

  void OnClickStick(const std::string& itemName);
  void OnClickHook();

  // Item models of the inventory where they hang on the rack.
  GameObject* stick1 = nullptr;
  GameObject* stick2 = nullptr;
  GameObject* hat_ribbon = nullptr;

 private:
  void CoatRackStick(GameObject* stick, ItemState& word, const std::string& itemName,
                     Vec3 restAngles, const char* refusalJp, const char* refusalEn);
  void JoinSticks();

  Tween stickTween_;
  Tween ribbonTween_;
};

}  // namespace paw
