// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/world.h"

namespace paw {

// One object under a screen point: interface elements first (topmost first), then the
// tap targets of the 3D view (nearest first, cameras drawn on top first).
struct RaycastHit {
  GameObject* object = nullptr;
  int layer = 0;
  bool interface = false;
  float distance = 0;
};

// Turns the pointer into press, release and tap events on controls and tap targets, the
// way a touch screen does: the press goes to the handler under the finger, the release to
// the pressed handler, and a tap only when the finger lifts over that same handler without
// having moved past the swipe threshold on the way (a swipe on a dial is no tap on it).
class InputDispatcher {
 public:
  InputDispatcher(World& world, Vec2 screen) : world_(world), screen_(screen) {}

  // Input runs while nobody holds it. Each owner (a name) holds at most once, so holds of
  // different owners nest; a scene load drops them all. A hold also abandons a press under
  // way: its release and tap are never delivered.
  bool enabled() const { return holds_.empty(); }
  void Hold(std::string_view owner);
  void Release(std::string_view owner);
  void ReleaseAll() { holds_.clear(); }
  bool Holds(std::string_view owner) const;

  // Everything under a screen point, topmost first.
  std::vector<RaycastHit> RaycastAll(Vec2 point) const;
  // Whether an interface picture shows over a screen point, touchable or not (the item bar's
  // backing lets touches through, yet nobody taps the room under it). Pictures in a group
  // that lets touches through (hints, rings) do not count.
  bool DrawnOver(Vec2 point) const;
  // The handler a raw touch at each point would press (nullptr where none): what a press
  // resolves to, for many points at once.
  std::vector<GameObject*> HandlersAt(const std::vector<Vec2>& points) const;
  // Whether the pointer is over anything that takes touches (an interface element or a
  // tap target); false while input is disabled.
  bool IsPointerOverObject(const Input& input) const;

  // Delivers this frame's press, release and tap events.
  void Process(const Input& input);
  // Forgets the press under way (scene loads).
  void Reset();

  // For the play driver: the next press goes to `target` unless an interface element
  // covers it, as if the player had turned to face it.
  void AimNextPress(GameObject* target) { aimed_ = target; }
  // Why a touch at `point` would not reach `target`; empty when it would.
  std::string RefusalFor(const GameObject& target, Vec2 point) const;
  // The screen point at which a player would touch `target`.
  Vec2 AimPoint(const GameObject& target) const;

  Vec2 screen() const { return screen_; }
  void SetScreen(Vec2 screen) { screen_ = screen; }

 private:
  struct Touchable;
  Touchable CollectTouchable() const;
  GameObject* HandlerOf(GameObject* hit) const;
  GameObject* TopAt(Vec2 point) const;
  bool CoversTheRoom(const RaycastHit& hit) const;
  bool Interactable(const GameObject& handler) const;
  void Deliver(GameObject& handler, std::vector<Binding> GameObject::*which);

  World& world_;
  Vec2 screen_;
  std::vector<std::string> holds_;
  // Held across frames, so weak: a press handler may destroy its own object.
  ObjectRef pressed_;
  ObjectRef aimed_;
};

}  // namespace paw
