#pragma once

// Where the window was and how large, kept in the preferences between runs (keys of our own:
// the save record never holds it).

#include <optional>

#include "platform/math.h"
#include "platform/preferences.h"

namespace paw {

struct WindowPlace {
  std::optional<glm::ivec2> corner;  // top left on the desktop
  std::optional<glm::ivec2> size;
};

// The place last remembered; a value that is missing or damaged (not a number, a size too
// small to use) is absent, so the window opens at its default there.
WindowPlace RecallWindowPlace(const Preferences& prefs);

void RememberWindowPlace(Preferences& prefs, glm::ivec2 corner, glm::ivec2 size);

}  // namespace paw
