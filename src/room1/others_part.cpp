// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/others_part.h"

#include "navigation/main_ctrl.h"
#include "navigation/touch_manager.h"
#include "platform/engine.h"
#include "room1/others.h"
#include "shell/game_manager.h"

namespace paw {

// Gives the small devices their way to shared state through the controller that owns them. Nothing
// is cached: each call goes through the controller afresh, so `gameManager` and `mainCtrl` must be
// bound before a part uses them.
Engine& OthersPart::engine() const { return others_.engine(); }
GameManager& OthersPart::game() const { return *others_.gameManager; }
MainCtrl& OthersPart::view() const { return *others_.mainCtrl; }
GameObject& OthersPart::host() const { return others_.object(); }
SaveData& OthersPart::save() const { return others_.gameManager->saveData; }
Place OthersPart::at() const { return others_.mainCtrl->cameraLocation; }

// A missing touch manager or controller just leaves the icon alone.
void OthersPart::TouchIcon(const std::string& name) const {
  if (!game().touchManager) return;
  if (auto* touch = game().touchManager->GetController<TouchManager>()) {
    touch->ChangeTouchIcons(name);
  }
}

// The old tween is killed first, so one slot never runs two at once.
void OthersPart::Held(Tween& slot, Tween sequence, std::string_view owner) const {
  slot.Kill();
  slot = sequence.HoldInput(engine().dispatcher, owner);
}

void OthersPart::Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace paw
