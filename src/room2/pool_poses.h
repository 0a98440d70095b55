// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/math.h"

// Poses the pool's devices share.
namespace paw::room2_poses {

// The camera, once down in the pool, faces the true door.
inline constexpr Vec3 kFacingDoor{0, 270, 0};

}  // namespace paw::room2_poses
