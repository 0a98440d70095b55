#include "room1/register.h"

namespace paw {

void RegisterRoom1ChestHatchControllers(ControllerRegistry&) {}

}  // namespace paw
