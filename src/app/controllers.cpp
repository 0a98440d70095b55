#include "app/controllers.h"

#include "audio/sound_manager.h"
#include "navigation/register.h"
#include "save/gdpr.h"
#include "scenes/register.h"
#include "shell/register.h"

namespace paw {

void RegisterGameControllers(ControllerRegistry& registry) {
  registry.Add<SoundManager>("SoundManager");
  registry.Add<Gdpr>("Gdpr");
  RegisterSceneControllers(registry);
  RegisterShellControllers(registry);
  RegisterNavigationControllers(registry);
}

}  // namespace paw
