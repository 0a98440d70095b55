// Room 1: the small interactions, the high shelf and the ladder, their clues and pictures.
#include "frontend/art/art.h"

namespace paw::window {

void AddRoom1OthersArt(PainterTable&) {}

}  // namespace paw::window
