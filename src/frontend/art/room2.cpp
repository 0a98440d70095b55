// Room 2: clues and device pictures.
#include "frontend/art/art.h"

namespace paw::window {

void AddRoom2Art(PainterTable&) {}

}  // namespace paw::window
