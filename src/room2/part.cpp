// SPDX-License-Identifier: GPL-3.0-or-later
#include "room2/part.h"

#include "navigation/main_ctrl_room2.h"
#include "room2/room2.h"
#include "shell/game_manager.h"

namespace paw {

// Forwards each accessor to the one room2 object, so all parts share its record and camera. The
// manager pointers are followed without a null check, so they must be set before a part uses them.
Engine& Room2Part::engine() const { return room_.engine(); }
GameManager& Room2Part::game() const { return *room_.gameManager; }
MainCtrl_room2& Room2Part::view() const { return *room_.mainCtrl_room2; }
TouchManager& Room2Part::touch() const { return *room_.touchManager; }
GameObject& Room2Part::host() const { return room_.object(); }
SaveData& Room2Part::save() const { return room_.gameManager->saveData; }
void Room2Part::SaveRecord() const { room_.gameManager->Save(); }
Place Room2Part::At() const { return room_.mainCtrl_room2->cameraLocation; }

}  // namespace paw
