// Room 1: the book chest, the dial switch and the hatch, their clues and device pictures.
#include "frontend/art/art.h"

namespace paw::window {

void AddRoom1ChestHatchArt(PainterTable&) {}

}  // namespace paw::window
