#include "room2/register.h"

namespace paw {

void RegisterRoom2Controllers(ControllerRegistry&) {}

}  // namespace paw
