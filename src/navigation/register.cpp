#include "navigation/register.h"

namespace paw {

void RegisterNavigationControllers(ControllerRegistry& /*registry*/) {}

}  // namespace paw
