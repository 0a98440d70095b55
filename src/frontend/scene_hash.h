// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fingerprint of everything the renderer reads from the world, so that an idle window can
// tell that a frame would look exactly like the last one and skip drawing it.

#include <cstdint>

#include "platform/world.h"

namespace paw::window {

// Equal for two states of the world that draw the same picture (particles aside).
uint64_t SceneHash(const World& world);

}  // namespace paw::window
