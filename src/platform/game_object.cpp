// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/game_object.h"

#include <algorithm>

#include "platform/controller.h"

namespace paw {

// Builds the scene graph: each object owns its children and controllers, while parent and world
// are plain back pointers that AddChild fills in. An object shares a small life record with the
// ObjectRef handles made from it, and clearing the pointer in that record tells them the object is
// gone. Poses are stored relative to the parent, so world values are worked out by walking up the
// tree on each call. AddChild, SetSiblingIndex and AddController bump a shared counter, so lists
// built from the graph can tell they are stale.
GameObject::GameObject(std::string name)
    : life_(std::make_shared<detail::ObjectLife>()), name_(std::move(name)) {
  life_->object = this;
}

// Handles let go first; then children, so that no controller outlives an object below it.
GameObject::~GameObject() {
  life_->object = nullptr;
  children_.clear();
  controllers_.clear();
}

ObjectRef::ObjectRef(const GameObject* object) {
  if (object) life_ = object->life_;
}

// Two checks are needed: the record can still exist while the destructor runs, but its pointer is
// null by then. An object marked destroyed but not yet freed is still returned here; get() filters
// it out.
GameObject* ObjectRef::unlessFreed() const {
  const auto life = life_.lock();
  return life ? life->object : nullptr;
}

GameObject* ObjectRef::get() const {
  GameObject* object = unlessFreed();
  return object && !object->destroyed() ? object : nullptr;
}

GameObject* GameObject::ChildAt(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::Child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

// An empty path gives this object, and a trailing slash changes nothing. "A/B" looks up A here,
// then B under A, and the walk ends with nullptr at the first name not found.
GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    at = at->Child(head);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

namespace {
std::uint64_t structureVersion = 0;
}  // namespace

std::uint64_t SceneStructureVersion() { return structureVersion; }
void TouchSceneStructure() { ++structureVersion; }

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
  TouchSceneStructure();
  child->parent_ = this;
  child->world_ = world_;
  children_.push_back(std::move(child));
  return *children_.back();
}

size_t GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  TouchSceneStructure();
  auto& siblings = parent_->children_;
  const size_t from = SiblingIndex();
  // The index counts places after the removal: moving A to 2 in A, B, C, D gives B, C, A, D. The
  // limit, size - 1, is the length left after the erase, so a larger index means last.
  index = std::min(index, siblings.size() - 1);
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

Vec3 GameObject::LocalEulerAngles() const { return NormalizeEuler(transform.euler); }

Quat GameObject::LocalRotation() const { return EulerToQuat(transform.euler); }

Mat4 GameObject::LocalMatrix() const {
  return ComposeTrs(transform.position, LocalRotation(), transform.scale);
}

Mat4 GameObject::WorldMatrix() const {
  // The parent's matrix stands on the left, so a point passes through the local pose first and the
  // ancestors' poses after it.
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 GameObject::WorldPosition() const { return Vec3(WorldMatrix()[3]); }

// Multiplies the rotations alone instead of extracting them from WorldMatrix, so scale never
// enters the result.
Quat GameObject::WorldRotation() const {
  return parent_ ? parent_->WorldRotation() * LocalRotation() : LocalRotation();
}

Vec3 GameObject::Forward() const { return ForwardOf(WorldRotation()); }

void GameObject::SetLocalRotation(Quat rotation) { transform.euler = QuatToEuler(rotation); }

Controller& GameObject::AddController(std::unique_ptr<Controller> controller) {
  TouchSceneStructure();
  controller->object_ = this;
  controllers_.push_back(std::move(controller));
  return *controllers_.back();
}

std::unique_ptr<GameObject> GameObject::Clone() const { return CloneOf(*this); }

bool GameObject::IsWithin(const GameObject& root) const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o == &root) return true;
  }
  return false;
}

std::unique_ptr<GameObject> GameObject::CloneOf(const GameObject& root) const {
  // Controllers stay behind, so a binding resolved to one of them (or an animator's callback
  // into one) would call into the original and outlive it. Such bindings keep their name and
  // argument but go unresolved; those to controllers elsewhere still answer.
  const auto copyBindings = [&root](const std::vector<Binding>& from) {
    std::vector<Binding> to = from;
    for (Binding& b : to) {
      if (b.target && b.target->object().IsWithin(root)) {
        b.target = nullptr;
        b.call = nullptr;
      }
    }
    return to;
  };
  auto copy = std::make_unique<GameObject>(name_);
  copy->layer = layer;
  copy->transform = transform;
  copy->active_ = active_;
  copy->camera = camera;
  copy->mesh = mesh;
  copy->sprite = sprite;
  copy->rect = rect;
  copy->image = image;
  copy->text = text;
  copy->group = group;
  copy->canvas = canvas;
  copy->button = button;
  copy->tapTarget = tapTarget;
  copy->particles = particles;
  copy->animator = animator;
  if (copy->animator) copy->animator->onTrigger = nullptr;
  copy->audio = audio;
  copy->onPress = copyBindings(onPress);
  copy->onRelease = copyBindings(onRelease);
  copy->onTap = copyBindings(onTap);
  // Passes on the root Clone started from, not `c`, so a child's binding to a controller on its
  // parent or a sibling inside the cloned tree is cut too.
  for (const auto& c : children_) copy->AddChild(c->CloneOf(root));
  return copy;
}

}  // namespace paw
