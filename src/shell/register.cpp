#include "shell/register.h"

#include "shell/game_manager.h"

namespace paw {

void RegisterShellControllers(ControllerRegistry& registry) {
  registry.Add<GameManager>("GameManager");
}

}  // namespace paw
