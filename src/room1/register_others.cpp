#include "room1/register.h"

namespace paw {

void RegisterRoom1OthersControllers(ControllerRegistry&) {}

}  // namespace paw
