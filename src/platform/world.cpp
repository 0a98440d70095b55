// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/world.h"

#include <algorithm>

namespace paw {
namespace {

// Keeps trees of game objects under two root lists, one for the active scene and one for roots
// kept across loads. Lookups and ForEach walk a copied list from Roots(), so roots added during a
// walk do not disturb it. Removal has two stages: Destroy flags a subtree and queues its top
// object, PendingDestroyed reports what is queued, and Sweep detaches and frees it.
// PendingDestroyed must therefore be read before Sweep, which empties the queue.
void Visit(GameObject& o, const std::function<void(GameObject&)>& visit) {
  visit(o);
  // Index loop: a visitor may add children (copies) while we walk.
  for (size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.ChildAt(i), visit);
}

GameObject* FindIn(GameObject& o, std::string_view name, bool activeOnly) {
  // In an active-only search an inactive object hides its whole subtree, even children whose own
  // flag is on.
  if (activeOnly && !o.activeSelf()) return nullptr;
  if (o.name() == name && !o.destroyed()) return &o;
  for (const auto& c : o.children()) {
    if (GameObject* hit = FindIn(*c, name, activeOnly)) return hit;
  }
  return nullptr;
}

void MarkDead(GameObject& o, std::vector<const GameObject*>& out) {
  out.push_back(&o);
  for (const auto& c : o.children()) MarkDead(*c, out);
}

}  // namespace

void World::Adopt(GameObject& object) {
  object.world_ = this;
  for (const auto& c : object.children()) Adopt(*c);
}

GameObject& World::AddRoot(std::unique_ptr<GameObject> object) {
  TouchSceneStructure();
  Adopt(*object);
  // A root must have no parent, because Sweep picks the owning list by this pointer.
  object->parent_ = nullptr;
  sceneRoots_.push_back(std::move(object));
  return *sceneRoots_.back();
}

GameObject& World::CreateRoot(std::string name) {
  return AddRoot(std::make_unique<GameObject>(std::move(name)));
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> roots;
  roots.reserve(sceneRoots_.size() + keptRoots_.size());
  for (const auto& r : sceneRoots_) roots.push_back(r.get());
  for (const auto& r : keptRoots_) roots.push_back(r.get());
  return roots;
}

GameObject* World::Find(std::string_view path) const {
  // "Canvas/Fade" splits into the root name "Canvas" and the rest "Fade"; without a slash the
  // whole path is the root name. If several roots share the name, a miss under one goes on to the
  // next.
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* root : Roots()) {
    if (root->name() != head || root->destroyed()) continue;
    if (slash == std::string_view::npos) return root;
    if (GameObject* hit = root->FindPath(path.substr(slash + 1))) return hit;
  }
  return nullptr;
}

GameObject* World::FindActiveByName(std::string_view name) const {
  for (GameObject* root : Roots()) {
    if (GameObject* hit = FindIn(*root, name, true)) return hit;
  }
  return nullptr;
}

GameObject* World::FindByName(std::string_view name) const {
  for (GameObject* root : Roots()) {
    if (GameObject* hit = FindIn(*root, name, false)) return hit;
  }
  return nullptr;
}

void World::ForEach(const std::function<void(GameObject&)>& visit) const {
  for (GameObject* root : Roots()) Visit(*root, visit);
}

void World::Destroy(GameObject& object) {
  // Every object below a destroyed one is flagged too, so destroying it again, or a child of it,
  // queues nothing more.
  if (object.destroyed_) return;
  TouchSceneStructure();
  std::vector<const GameObject*> subtree;
  MarkDead(object, subtree);
  for (const GameObject* o : subtree) const_cast<GameObject*>(o)->destroyed_ = true;
  // Only the top object's own active flag is cleared; its descendants keep theirs.
  object.active_ = false;
  pending_.push_back(&object);
}

void World::KeepAcrossLoads(GameObject& root) {
  // Children and roots that are already kept are left alone.
  if (root.parent()) return;
  const auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                               [&](const auto& r) { return r.get() == &root; });
  if (it == sceneRoots_.end()) return;
  TouchSceneStructure();
  // Only the owning pointer moves, so references to the object stay valid; the emptied slot is
  // erased at once.
  keptRoots_.push_back(std::move(*it));
  sceneRoots_.erase(it);
}

bool World::IsKept(const GameObject& object) const {
  // The answer depends on the topmost ancestor, so any descendant of a kept root counts as kept.
  const GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return std::any_of(keptRoots_.begin(), keptRoots_.end(),
                     [&](const auto& r) { return r.get() == root; });
}

GameObject& World::Instantiate(const GameObject& prepared, GameObject* parent) {
  auto copy = prepared.Clone();
  if (!parent) return AddRoot(std::move(copy));
  // AddRoot adopts the copy by itself; under a parent the world pointer has to be set here,
  // through the whole copied subtree.
  Adopt(*copy);
  return parent->AddChild(std::move(copy));
}

void World::DestroyScene() {
  // Destroy only flags and queues, so the list does not change under this loop.
  for (const auto& r : sceneRoots_) Destroy(*r);
}

std::vector<const GameObject*> World::PendingDestroyed() const {
  std::vector<const GameObject*> all;
  // A child destroyed before its parent is listed twice, once for its own entry and once within
  // the parent's subtree.
  for (GameObject* o : pending_) MarkDead(*o, all);
  return all;
}

void World::Sweep() {
  // Detach each dead object from its owner, then free it; an object whose ancestor is
  // also dead is freed with the ancestor.
  if (!pending_.empty()) TouchSceneStructure();
  // Detached objects are held here until the loop ends, because later entries may still walk up
  // through them as parents.
  std::vector<std::unique_ptr<GameObject>> doomed;
  for (GameObject* o : pending_) {
    bool ancestorDead = false;
    for (GameObject* p = o->parent_; p; p = p->parent_) ancestorDead |= p->destroyed_;
    if (ancestorDead) continue;
    auto& owner = o->parent_ ? o->parent_->children_ : (IsKept(*o) ? keptRoots_ : sceneRoots_);
    const auto it =
        std::find_if(owner.begin(), owner.end(), [&](const auto& c) { return c.get() == o; });
    if (it == owner.end()) continue;
    doomed.push_back(std::move(*it));
    owner.erase(it);
  }
  pending_.clear();
  // Freeing comes last, when the queue no longer points at any of these objects.
  doomed.clear();
}

}  // namespace paw
