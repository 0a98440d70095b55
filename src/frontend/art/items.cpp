// Inventory bar pictures of every item and state.
#include "frontend/art/art.h"

namespace paw::window {

void AddItemArt(PainterTable&) {}

}  // namespace paw::window
