// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/pointer_map.h"

#include <algorithm>

namespace paw::window {
namespace {

// Turns SDL mouse, touch and key events into queued engine input. Feed first scales a position to
// drawable pixels, from window units for the mouse and from 0..1 fractions for touches, and then
// lets the letterbox map it to the canvas. Presses must land on the canvas, while moves and
// releases are clamped to it, so a drag that leaves the canvas still ends properly. The pressed
// state kept between calls pairs each release with its press.
Vec2 MouseToPixels(int x, int y, const Letterbox& box, glm::ivec2 windowSize) {
  const Vec2 ratio = Vec2(box.drawable) / Vec2(glm::max(windowSize, glm::ivec2(1)));
  return Vec2(static_cast<float>(x), static_cast<float>(y)) * ratio;
}

Vec2 TouchToPixels(const SDL_TouchFingerEvent& f, const Letterbox& box) {
  return Vec2(f.x, f.y) * Vec2(box.drawable);
}

}  // namespace

int PointerMap::FingerIndex(SDL_FingerID id) const {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    // A freed slot keeps its old id, so the id counts only while the slot is in use.
    if (fingerUsed_[i] && fingers_[i] == id) return static_cast<int>(i);
  }
  return -1;
}

bool PointerMap::Feed(const SDL_Event& event, Input& input, const Letterbox& box,
                      glm::ivec2 windowSize) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // Touches arrive as finger events; their mouse echoes must not count twice.
      const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
      if (which == SDL_TOUCH_MOUSEID) return true;
      if (event.type == SDL_MOUSEMOTION) {
        const Vec2 p = MouseToPixels(event.motion.x, event.motion.y, box, windowSize);
        // Moves are queued with or without a button down.
        input.QueuePointerMove(box.ToReferenceClamped(p), 0);
        return true;
      }
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      const Vec2 p = MouseToPixels(event.button.x, event.button.y, box, windowSize);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A press in the bars beside the canvas touches nothing.
        if (const auto at = box.ToReference(p); at && !mouseDown_) {
          input.QueuePointerDown(*at, 0);
          mouseDown_ = true;
        }
      } else if (mouseDown_) {
        input.QueuePointerUp(box.ToReferenceClamped(p), 0);
        mouseDown_ = false;
      }
      return true;
    }
    case SDL_FINGERDOWN: {
      const auto at = box.ToReference(TouchToPixels(event.tfinger, box));
      // A finger that lands in the bars gets no slot, so its later motion and release are ignored
      // as well.
      if (!at || FingerIndex(event.tfinger.fingerId) >= 0) return true;
      const auto free = std::find(fingerUsed_.begin(), fingerUsed_.end(), false);
      // With no free slot `find` returns the end, and the index equals the size: the list grows by
      // one. With slots 0 and 1 in use and 0 released, the next touch takes 0 again.
      const size_t slot = static_cast<size_t>(free - fingerUsed_.begin());
      if (slot == fingers_.size()) {
        fingers_.push_back(event.tfinger.fingerId);
        fingerUsed_.push_back(true);
      } else {
        fingers_[slot] = event.tfinger.fingerId;
        fingerUsed_[slot] = true;
      }
      input.QueuePointerDown(*at, static_cast<int>(slot));
      return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int finger = FingerIndex(event.tfinger.fingerId);
      if (finger < 0) return true;
      const Vec2 at = box.ToReferenceClamped(TouchToPixels(event.tfinger, box));
      if (event.type == SDL_FINGERMOTION) {
        input.QueuePointerMove(at, finger);
      } else {
        input.QueuePointerUp(at, finger);
        // The slot is marked free rather than erased, because erasing would renumber the fingers
        // still down.
        fingerUsed_[static_cast<size_t>(finger)] = false;
      }
      return true;
    }
    case SDL_KEYDOWN:
      // Only the first press counts, not the repeats of a held key.
      if (!event.key.repeat) input.QueueKeyDown();
      return true;
    default:
      return false;
  }
}

bool PointerMap::held() const {
  return mouseDown_ || std::find(fingerUsed_.begin(), fingerUsed_.end(), true) != fingerUsed_.end();
}

// Queues no releases itself; a release arriving afterwards finds no press and is ignored.
void PointerMap::Reset() {
  mouseDown_ = false;
  fingers_.clear();
  fingerUsed_.clear();
}

}  // namespace paw::window
