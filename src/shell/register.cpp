#include "shell/register.h"

namespace paw {

void RegisterShellControllers(ControllerRegistry& /*registry*/) {}

}  // namespace paw
