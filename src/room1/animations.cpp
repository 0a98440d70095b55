// SPDX-License-Identifier: GPL-3.0-or-later
#include "room1/animations.h"

#include "platform/engine.h"
#include "shell/game_manager.h"

namespace paw {
namespace {

// Degrees per second about the model's own x, y and z axes.
const Vec3 kNejiTurn{10, 90, 90};
constexpr float kObjectTurn = 0.1f;

// Turns `o` about its own axes by `degrees`, applied after its current rotation.
void RotateSelf(GameObject& o, Vec3 degrees) {
  o.SetLocalRotation(o.LocalRotation() * EulerToQuat(degrees));
}

}  // namespace

void Animations::Declare(Declarations& d) {
  d.Ref("gameManager", gameManager);
  d.Ref("nejimaki", nejimaki);
  d.Handler("ChangeRotateObject", [this] { ChangeRotateObject(); });
}

void Animations::Start() {
  rotateNeji = gameManager->saveData.itemNejimaki == ItemState::kUsed;
  // Only the turning needs a frame step; it also starts once the key is wound in this scene.
  SetProcess(true);
}

void Animations::Update() {
  if (!rotateNeji) {
    rotateNeji = gameManager->saveData.itemNejimaki == ItemState::kUsed;
    if (!rotateNeji) return;
  }
  RotateSelf(*nejimaki, kNejiTurn * static_cast<float>(engine().clock.deltaTime));
}

void Animations::ChangeRotateObject() {
  RotateSelf(object(), {0, 0, kObjectTurn * static_cast<float>(engine().clock.deltaTime)});
}

}  // namespace paw
