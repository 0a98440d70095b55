// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/game_object.h"

namespace paw {

// The game manager's parts find their pages and icons under a container the scene names.
// A missing child is logged (the content is wrong) and comes back empty.
GameObject* FindPartChild(GameObject* parent, const char* name);
// Shows or hides an object the scene may lack.
void ShowPart(GameObject* o, bool active);

}  // namespace paw
