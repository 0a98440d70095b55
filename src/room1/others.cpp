// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/others.h"

#include "navigation/main_ctrl.h"
#include "shell/game_manager.h"

namespace paw {

// Binds room 1's smaller devices to the scene: the controller declares its two shared references,
// lets each part declare its own, and routes each tap by handler name to the part that answers it.
// The parts reach the record and the camera through this controller.
void Others::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("mainCtrl", mainCtrl);
  windowHandle.Declare(d);
  baseboard.Declare(d);
  dirtyWall.Declare(d);
  petStand.Declare(d);
  cushion.Declare(d);
  bedKey.Declare(d);
  coatRack.Declare(d);
  d.Handler("OnClickHandle", [this] { OnClickHandle(); });
  d.Handler("OnClickBaseboard", [this] { OnClickBaseboard(); });
  d.Handler("OnClickBaseboardWater", [this] { OnClickBaseboardWater(); });
  d.Handler("OnClickDirtyWall", [this] { OnClickDirtyWall(); });
  d.Handler("OnClickPetFoodDrawer", [this] { OnClickPetFoodDrawer(); });
  d.Handler("OnClickCushion", [this](const std::string& name) { OnClickCushion(name); });
  d.Handler("OnClickBone_cushion", [this] { OnClickBone_cushion(); });
  d.Handler("OnClickKey", [this] { OnClickKey(); });
  d.Handler("OnClickStick", [this](const std::string& name) { OnClickStick(name); });
  d.Handler("OnClickHook", [this] { OnClickHook(); });
}

// The coat rack is declared with the other parts but has no start step here.
void Others::Start() {
  windowHandle.Start();
  cushion.Start();
  petStand.Start();
  dirtyWall.Start();
  bedKey.Start();
  baseboard.Start();
}

}  // namespace paw
