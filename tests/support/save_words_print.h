// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test failures show a state word as the record spells it.

#include <ostream>

#include "save/save_words.h"

namespace paw {

template <StateWord E>
std::ostream& operator<<(std::ostream& os, E value) {
  return os << '"' << Spelling(value) << '"';
}

}  // namespace paw
