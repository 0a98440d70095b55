// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's mouse, touch and key events as the engine's input: positions in reference
// pixels (y up), the mouse as finger 0, each touch as the smallest free finger number.

#include <SDL.h>

#include <vector>

#include "frontend/screen_map.h"
#include "platform/input.h"

namespace paw::window {

class PointerMap {
 public:
  // Queues what one SDL event means for the game; false for an event that is not input.
  // `windowSize` is the window in its event units, `box` where the canvas is in pixels.
  bool Feed(const SDL_Event& event, Input& input, const Letterbox& box, glm::ivec2 windowSize);
  // Whether a mouse button or a finger is down.
  bool held() const;
  // Forgets every press (focus lost).
  void Reset();

 private:
  int FingerIndex(SDL_FingerID id) const;

  bool mouseDown_ = false;
  std::vector<SDL_FingerID> fingers_;
  std::vector<bool> fingerUsed_;
};

}  // namespace paw::window
