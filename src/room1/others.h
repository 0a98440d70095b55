// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/controller.h"
#include "room1/baseboard.h"
#include "room1/bed_key.h"
#include "room1/coat_rack.h"
#include "room1/cushion.h"
#include "room1/dirty_wall.h"
#include "room1/others_words.h"
#include "room1/pet_stand.h"
#include "room1/window_handle.h"

namespace paw {

class GameManager;
class MainCtrl;

// Room 1's smaller things as the scene binds them: the window and its handle, the loose
// baseboard, the dirty loft wall, the pet-food drawer with its bone slots, the cushion, the
// key under the bed and the coat rack with its sticks and ribbon. Each is a part of its own;
// the handlers hand the tap on.
class Others : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Start() override;

  void OnClickHandle() { windowHandle.OnClickHandle(); }
  void OnClickBaseboard() { baseboard.OnClickBaseboard(); }
  void OnClickBaseboardWater() { baseboard.OnClickBaseboardWater(); }
  void OnClickDirtyWall() { dirtyWall.OnClickDirtyWall(); }
  void OnClickPetFoodDrawer() { petStand.OnClickPetFoodDrawer(); }
  void OnClickCushion(const std::string& name) { cushion.OnClickCushion(name); }
  void OnClickBone_cushion() { cushion.OnClickBone_cushion(); }
  void OnClickKey() { bedKey.OnClickKey(); }
  void OnClickStick(const std::string& itemName) { coatRack.OnClickStick(itemName); }
  void OnClickHook() { coatRack.OnClickHook(); }

  GameManager* gameManager = nullptr;
  MainCtrl* mainCtrl = nullptr;

  WindowHandle windowHandle{*this};
  Baseboard baseboard{*this};
  DirtyWall dirtyWall{*this};
  PetStand petStand{*this};
  Cushion cushion{*this};
  BedKey bedKey{*this};
  CoatRack coatRack{*this};
};

}  // namespace paw
