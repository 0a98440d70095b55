#include "scenes/register.h"

#include "scenes/title.h"

namespace paw {

void RegisterSceneControllers(ControllerRegistry& registry) { registry.Add<Title>("Title"); }

}  // namespace paw
