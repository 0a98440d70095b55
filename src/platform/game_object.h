// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/components.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace paw {

// Counts changes to the shape of any scene graph (objects added, destroyed, freed or
// reordered, controllers added), so that lists walked every frame are rebuilt only then.
std::uint64_t SceneStructureVersion();
void TouchSceneStructure();

class Controller;
class World;

// The argument a scene binds to a handler: none, an integer or a string.
using HandlerArg = std::variant<std::monostate, int, std::string>;

// A handler of a controller, resolved from its "Class.Method" name when the scene loads.
struct Binding {
  std::string handler;  // "Title.LoadGameScene"
  HandlerArg arg;
  Controller* target = nullptr;
  std::function<void(const HandlerArg&)> call;
};

// Local pose of an object: position, Euler angles in degrees (kept as written, reported in
// [0, 360)) and scale.
struct Transform {
  Vec3 position{0, 0, 0};
  Vec3 euler{0, 0, 0};
  Vec3 scale{1, 1, 1};
};

// A named node of the scene graph with its components and controllers.
class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  World* world() const { return world_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject* ChildAt(size_t index) const;
  // The first direct child of that name, active or not; nullptr when there is none.
  GameObject* Child(std::string_view name) const;
  // Follows a path of child names separated by '/' ("CanvasMenu/BtnBack").
  GameObject* FindPath(std::string_view path) const;
  // Moves `child` (already owned elsewhere) under this object, at the end.
  GameObject& AddChild(std::unique_ptr<GameObject> child);
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  // The path from the scene root, names joined by '/'.
  std::string Path() const;

  // Activity.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active) { active_ = active; }
  bool destroyed() const { return destroyed_; }

  int layer = 0;
  Transform transform;

  // Reported local Euler angles, each in [0, 360).
  Vec3 LocalEulerAngles() const;
  Quat LocalRotation() const;
  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  Vec3 WorldPosition() const;
  Quat WorldRotation() const;
  Vec3 Forward() const;
  // Sets the local rotation from a quaternion (stored as its Euler angles).
  void SetLocalRotation(Quat rotation);

  // Built-in components; present when the scene gives them.
  std::optional<Camera> camera;
  std::optional<MeshRenderer> mesh;
  std::optional<SpriteRenderer> sprite;
  std::optional<RectSize> rect;
  std::optional<Image> image;
  std::optional<TextLabel> text;
  std::optional<CanvasGroup> group;
  std::optional<Canvas> canvas;
  std::optional<Button> button;
  std::optional<TapTarget> tapTarget;
  std::optional<ParticleEffect> particles;
  std::optional<Animator> animator;
  std::optional<AudioSource> audio;

  // Press, release and tap bindings, in the order the scene lists them.
  std::vector<Binding> onPress;
  std::vector<Binding> onRelease;
  std::vector<Binding> onTap;
  bool HandlesPointer() const {
    return !onPress.empty() || !onRelease.empty() || !onTap.empty() || button;
  }

  // Controllers attached to this object, in scene order.
  const std::vector<std::unique_ptr<Controller>>& controllers() const { return controllers_; }
  Controller& AddController(std::unique_ptr<Controller> controller);
  template <class T>
  T* GetController() const {
    for (const auto& c : controllers_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }

  // Copies this object's pose, components, bindings and children into a new, unparented
  // object; not its controllers, so neither bindings resolved to them nor an animator's
  // callback: the copy never calls into the original.
  std::unique_ptr<GameObject> Clone() const;
  // Whether this is `root` or lies below it.
  bool IsWithin(const GameObject& root) const;

 private:
  std::unique_ptr<GameObject> CloneOf(const GameObject& root) const;

  friend class World;
  friend class ObjectRef;

  std::shared_ptr<detail::ObjectLife> life_;
  std::string name_;
  World* world_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Controller>> controllers_;
  bool active_ = true;
  bool destroyed_ = false;
};

// Sets a label's text; does nothing for a missing object or one without a label.
inline void SetLabelText(GameObject* label, const std::string& text) {
  if (label && label->text) label->text->text = text;
}

}  // namespace paw
