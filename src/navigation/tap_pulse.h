// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/controller.h"
#include "platform/world.h"

namespace paw {

class InputDispatcher;
class Menu;

// A tap target in view and the screen point (pixels, y up) where a touch reaches it.
struct TapSpot {
  GameObject* target = nullptr;
  Vec2 at{0, 0};
};

// The tap targets a player can use from the camera's current pose, in scene order: active,
// enabled, on a layer the camera draws, and the first thing a touch meets at some point of
// them on the screen within the far clip. The point is on what the target draws where the
// eye sees it, nearest the middle of its picture; a target seen nowhere (or drawing
// nothing) is found at its touch area as before.
std::vector<TapSpot> TapTargetsInView(const World& world, const GameObject& camera,
                                      const InputDispatcher& dispatcher);

// The hint panel's "what can I tap?" control: closes the panel and pulses a ring over the
// visible part of every tap target of the view, long enough to read them, until the next
// touch. It shows places only, never an order or a code.
class TapPulse : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Awake() override;
  void Update() override;
  void Describe(StateReport& report) const override;

  void Pulse();
  // The names of the pulsed targets while the rings show; empty otherwise.
  const std::vector<std::string>& pulsed() const { return pulsed_; }

  // How long the rings show at most, and how many times each swells in that while.
  double duration = 3.0;
  int beats = 4;

 private:
  void Clear();

  Menu* menu = nullptr;
  GameObject* ring = nullptr;
  std::vector<GameObject*> rings_;
  std::vector<std::string> pulsed_;
  double elapsed_ = 0;
};

}  // namespace paw
