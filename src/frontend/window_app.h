// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app.h"

namespace paw {

// Plays the game in a window with sound until the player quits, or runs `options.script` in
// the window (frames at a fixed 1/60 s, screenshots of what it shows). Returns the exit
// status: the script's when there is one.
int RunWindowed(const AppOptions& options);

}  // namespace paw
