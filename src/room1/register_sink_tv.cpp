#include "room1/register.h"

namespace paw {

void RegisterRoom1SinkTvControllers(ControllerRegistry&) {}

}  // namespace paw
