// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "navigation/place.h"
#include "platform/tween.h"

namespace paw {

class MainCtrl;

// How long the unlock accent holds the screen before the room shows through again.
inline constexpr double kUnlockAccentTime = 1.4;

// A solved lock shows what it held shut: once the unlock accent has faded, the camera steps
// from the lock's close-up `from` back to `viewpoint` (if the player is still at `from`), and
// as it arrives `give` plays: the part letting go, with its click.
Tween ShowWhatOpened(MainCtrl& mainCtrl, Place from, Place viewpoint, Tween give);

}  // namespace paw
