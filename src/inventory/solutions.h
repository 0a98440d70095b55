// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answer of the lock worked on an item in the zoom view, written once: the box compares
// against it and the arrows under it are painted from it.

#include <string_view>

namespace paw::inventory_solutions {

// The small box's buttons in the order they open its drawer: L left, R right, U up.
inline constexpr std::string_view kBoxButtons = "LRUURLL";

}  // namespace paw::inventory_solutions
