// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controllers.h"

#include "audio/sound_manager.h"
#include "inventory/register.h"
#include "navigation/register.h"
#include "room1/register.h"
#include "room2/register.h"
#include "save/gdpr.h"
#include "scenes/register.h"
#include "shell/register.h"

namespace paw {

// Fills the registry an Engine is built with, so that scene data can name these classes: two are
// added directly, the others by one function for each area. Callers run it before they construct
// the Engine.
void RegisterGameControllers(ControllerRegistry& registry) {
  registry.Add<SoundManager>("SoundManager");
  registry.Add<Gdpr>("Gdpr");
  RegisterSceneControllers(registry);
  RegisterShellControllers(registry);
  RegisterNavigationControllers(registry);
  RegisterInventoryControllers(registry);
  RegisterRoom1Controllers(registry);
  RegisterRoom2Controllers(registry);
}

}  // namespace paw
