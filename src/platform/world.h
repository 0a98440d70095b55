// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"

namespace paw {

// Every live scene object: the roots of the active scene and the roots kept across scene
// loads. Destroying marks an object dead at once and frees it after the frame, so that
// nothing iterating the graph this frame ever holds a freed object.
class World {
 public:
  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Adds a root object to the active scene.
  GameObject& AddRoot(std::unique_ptr<GameObject> object);
  GameObject& CreateRoot(std::string name);

  // Roots of the active scene, then the kept ones, in order.
  std::vector<GameObject*> Roots() const;
  // The object at a path from a root name ("Canvas/Fade"), active or not.
  GameObject* Find(std::string_view path) const;
  // The first active object of that name anywhere, depth first.
  GameObject* FindActiveByName(std::string_view name) const;
  // The first object of that name anywhere, active or not, depth first.
  GameObject* FindByName(std::string_view name) const;

  // Visits every object depth first, parents before children, scene roots first.
  void ForEach(const std::function<void(GameObject&)>& visit) const;

  // Marks the object and its subtree dead and inactive; freed by Sweep.
  void Destroy(GameObject& object);
  // Moves a scene root into the kept roots, which survive scene unloads.
  void KeepAcrossLoads(GameObject& root);
  bool IsKept(const GameObject& object) const;
  // A copy of a prepared object, placed as the last child of `parent` (a scene root when
  // null). Controllers are not copied.
  GameObject& Instantiate(const GameObject& prepared, GameObject* parent);

  // Marks every scene root dead (a scene unload); kept roots stay.
  void DestroyScene();
  // The objects marked dead since the last sweep, whole subtrees included.
  std::vector<const GameObject*> PendingDestroyed() const;
  // Frees every dead object.
  void Sweep();
  bool HasPendingDestroyed() const { return !pending_.empty(); }

 private:
  void Adopt(GameObject& object);

  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<std::unique_ptr<GameObject>> keptRoots_;
  std::vector<GameObject*> pending_;
};

}  // namespace paw
