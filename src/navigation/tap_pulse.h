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
// them on the screen within the far clip.
std::vector<TapSpot> TapTargetsInView(const World& world, const GameObject& camera,
                                      const InputDispatcher& dispatcher);

// The hint panel's "what can I tap?" control: closes the panel and pulses a ring over every
// tap target of the view for a moment. It shows places only, never an order or a code.
class TapPulse : public Controller {
 public:
  void Declare(Declarations& d) override;
  void Awake() override;
  void Update() override;
  void Describe(StateReport& report) const override;

  void Pulse();
  // The names of the pulsed targets while the rings show; empty otherwise.
  const std::vector<std::string>& pulsed() const { return pulsed_; }

  // How long the rings show, and how many times each swells in that while.
  double duration = 1.5;
  int beats = 2;

 private:
  void Clear();

  Menu* menu = nullptr;
  GameObject* ring = nullptr;
  std::vector<GameObject*> rings_;
  std::vector<std::string> pulsed_;
  double elapsed_ = 0;
};

}  // namespace paw
