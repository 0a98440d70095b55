#include "inventory/register.h"

namespace paw {

void RegisterInventoryControllers(ControllerRegistry&) {}

}  // namespace paw
