// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>

namespace paw {

class GameObject;

namespace detail {
// Shared between an object and the handles to it; the object clears it as it is freed.
struct ObjectLife {
  GameObject* object = nullptr;
};
}  // namespace detail

// A weak handle to a scene object, for anything that keeps an object past the current
// frame (the dispatcher's press, tween links, delayed calls, hooks between controllers).
// It never dangles: get() is null once the object is destroyed, and stays null after the
// object is freed.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT: a handle stands in for the pointer
  ObjectRef(std::nullptr_t) {}          // NOLINT

  // The object while it lives (not destroyed); nullptr afterwards.
  GameObject* get() const;
  // The object until it is freed, destroyed or not; nullptr once freed.
  GameObject* unlessFreed() const;
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return get(); }
  bool operator==(const GameObject* object) const { return object && unlessFreed() == object; }
  void reset() { life_.reset(); }

 private:
  std::weak_ptr<const detail::ObjectLife> life_;
};

// Wraps `fn` so that it does nothing once `owner` is destroyed: a hook one controller
// leaves in another, or a callback that may outlive the object it works on. A hook that
// answers gives a default answer (false, 0, empty) once its owner is gone.
template <class F>
auto WhileAlive(ObjectRef owner, F fn) {
  return [owner = std::move(owner), fn = std::move(fn)](auto&&... args) {
    using Result = decltype(fn(std::forward<decltype(args)>(args)...));
    if (!owner) return Result();
    return fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace paw
