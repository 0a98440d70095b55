// Room 1: the sink and the TV shelf, their clues and device pictures.
#include "frontend/art/art.h"

namespace paw::window {

void AddRoom1SinkTvArt(PainterTable&) {}

}  // namespace paw::window
