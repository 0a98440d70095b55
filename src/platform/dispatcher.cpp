// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dispatcher.h"

#include <algorithm>

#include "platform/gesture.h"
#include "platform/view.h"

namespace paw {
namespace {

bool TouchableGraphic(const GameObject& o) {
  return (o.image && o.image->enabled && o.image->raycastTarget) ||
         (o.text && o.text->enabled && o.text->raycastTarget);
}

// Interface hits in drawing order (bottom first).
void CollectInterfaceHits(GameObject& o, Vec2 point, Vec2 screen, std::vector<RaycastHit>& out) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (o.group && !o.group->blocksRaycasts) return;
  if (TouchableGraphic(o) && PlaceRect(o, screen).Contains(point)) {
    out.push_back({&o, o.layer, true, 0});
  }
  for (size_t i = 0; i < o.ChildCount(); ++i)
    CollectInterfaceHits(*o.ChildAt(i), point, screen, out);
}

// Whether a visible interface picture covers the point, in `o` or below it. A group that
// lets touches through holds passing overlays (hints, rings, rewards), not furniture of the
// interface.
bool PictureAt(const GameObject& o, Vec2 point, Vec2 screen) {
  if (!o.activeSelf() || o.destroyed()) return false;
  if (o.group && (o.group->alpha <= 0.01f || !o.group->blocksRaycasts)) return false;
  if (o.image && o.image->enabled && o.image->color.w > 0.01f &&
      PlaceRect(o, screen).Contains(point))
    return true;
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    if (PictureAt(*o.ChildAt(i), point, screen)) return true;
  }
  return false;
}

// A touchable interface element placed once, for testing many points against it.
struct PlacedRect {
  GameObject* object = nullptr;
  glm::mat3 toLocal{1.0f};
  Vec2 half{0, 0};
  bool Contains(Vec2 point) const {
    const glm::vec3 local = toLocal * glm::vec3(point, 1.0f);
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
  }
};

// What CollectInterfaceHits would test, in the same order, without a point.
void CollectInterfaceRects(GameObject& o, Vec2 screen, std::vector<PlacedRect>& out) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (o.group && !o.group->blocksRaycasts) return;
  if (TouchableGraphic(o)) {
    const RectPlacement place = PlaceRect(o, screen);
    if (std::abs(glm::determinant(place.toScreen)) >= 1e-9f) {
      out.push_back({&o, glm::inverse(place.toScreen), place.size * 0.5f});
    }
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) CollectInterfaceRects(*o.ChildAt(i), screen, out);
}

}  // namespace

bool InputDispatcher::DrawnOver(Vec2 point) const {
  bool covered = false;
  world_.ForEach([&](GameObject& o) {
    const bool topLevel = !o.parent() || !CanvasOf(*o.parent());
    if (!covered && o.canvas && topLevel && o.activeInHierarchy())
      covered = PictureAt(o, point, screen_);
  });
  return covered;
}

// Drops the press in progress, so a later release gives no tap. An owner is listed once however
// often it holds, and a single Release undoes it.
void InputDispatcher::Hold(std::string_view owner) {
  pressed_.reset();
  if (!Holds(owner)) holds_.emplace_back(owner);
}

void InputDispatcher::Release(std::string_view owner) {
  std::erase_if(holds_, [owner](const std::string& h) { return h == owner; });
}

bool InputDispatcher::Holds(std::string_view owner) const {
  return std::find(holds_.begin(), holds_.end(), owner) != holds_.end();
}

// What can take a touch this frame, in touch order.
struct InputDispatcher::Touchable {
  std::vector<GameObject*> canvases;  // drawing order: the last is topmost
  std::vector<GameObject*> cameras;   // the one drawn on top first
  bool Takes(const GameObject& o, const GameObject& cam) const {
    return o.tapTarget && o.tapTarget->enabled && !o.destroyed() && o.activeInHierarchy() &&
           ((cam.camera->cullingMask >> o.layer) & 1u) != 0;
  }
};

InputDispatcher::Touchable InputDispatcher::CollectTouchable() const {
  Touchable t;
  world_.ForEach([&](GameObject& o) {
    // Nested canvases are drawn as part of the canvas that holds them.
    const bool topLevel = !o.parent() || !CanvasOf(*o.parent());
    if (o.canvas && topLevel && o.activeInHierarchy()) t.canvases.push_back(&o);
    if (o.camera && o.activeInHierarchy()) t.cameras.push_back(&o);
  });
  // Higher sort orders draw later; the drawing order reversed is the touch order.
  std::stable_sort(t.canvases.begin(), t.canvases.end(), [](GameObject* a, GameObject* b) {
    return a->canvas->sortOrder < b->canvas->sortOrder;
  });
  std::stable_sort(t.cameras.begin(), t.cameras.end(), [](GameObject* a, GameObject* b) {
    return a->camera->depth > b->camera->depth;
  });
  return t;
}

std::vector<RaycastHit> InputDispatcher::RaycastAll(Vec2 point) const {
  const Touchable touchable = CollectTouchable();
  std::vector<RaycastHit> ui;
  for (GameObject* c : touchable.canvases) CollectInterfaceHits(*c, point, screen_, ui);
  std::vector<RaycastHit> hits(ui.rbegin(), ui.rend());

  std::vector<const GameObject*> seen;
  for (GameObject* cam : touchable.cameras) {
    const Ray ray = ScreenPointToRay(*cam, point, screen_);
    std::vector<RaycastHit> found;
    world_.ForEach([&](GameObject& o) {
      if (!touchable.Takes(o, *cam)) return;
      if (std::find(seen.begin(), seen.end(), &o) != seen.end()) return;
      if (const auto d = RayHitsTapTarget(ray, o); d && *d <= cam->camera->farClip) {
        found.push_back({&o, o.layer, false, *d});
      }
    });
    std::stable_sort(found.begin(), found.end(), [](const RaycastHit& a, const RaycastHit& b) {
      return a.distance < b.distance;
    });
    for (const RaycastHit& h : found) seen.push_back(h.object);
    hits.insert(hits.end(), found.begin(), found.end());
  }
  return hits;
}

std::vector<GameObject*> InputDispatcher::HandlersAt(const std::vector<Vec2>& points) const {
  // The same first hit as RaycastAll's, with the world walked and placed once for all the
  // points.
  const Touchable touchable = CollectTouchable();
  std::vector<PlacedRect> rects;
  for (GameObject* c : touchable.canvases) CollectInterfaceRects(*c, screen_, rects);
  struct Placed {
    GameObject* object;
    Mat4 world;
    Mat4 inverse;
  };
  std::vector<std::vector<Placed>> targets;
  for (GameObject* cam : touchable.cameras) {
    targets.emplace_back();
    world_.ForEach([&](GameObject& o) {
      if (!touchable.Takes(o, *cam)) return;
      const Mat4 world = o.WorldMatrix();
      if (std::abs(glm::determinant(world)) < 1e-12f) return;  // never hit
      targets.back().push_back({&o, world, glm::inverse(world)});
    });
  }
  std::vector<GameObject*> handlers;
  handlers.reserve(points.size());
  for (const Vec2 point : points) {
    GameObject* top = nullptr;
    // The topmost element is the last one drawn.
    for (auto r = rects.rbegin(); !top && r != rects.rend(); ++r) {
      if (r->Contains(point)) top = r->object;
    }
    for (size_t i = 0; !top && i < touchable.cameras.size(); ++i) {
      const GameObject& cam = *touchable.cameras[i];
      const Ray ray = ScreenPointToRay(cam, point, screen_);
      float nearest = cam.camera->farClip;
      for (const Placed& p : targets[i]) {
        // The first of equally near ones wins, as the stable sort keeps it first.
        const auto d = RayHitsBox(ray, p.world, p.inverse, *p.object->tapTarget);
        if (d && (*d < nearest || (!top && *d == nearest))) {
          nearest = *d;
          top = p.object;
        }
      }
    }
    handlers.push_back(HandlerOf(top));
  }
  return handlers;
}

bool InputDispatcher::IsPointerOverObject(const Input& input) const {
  return enabled() && !RaycastAll(input.position()).empty();
}

// A touch on a label inside a button thus reaches the button. Null means that neither the hit
// object nor an ancestor handles the pointer.
GameObject* InputDispatcher::HandlerOf(GameObject* hit) const {
  for (GameObject* o = hit; o; o = o->parent()) {
    if (o->HandlesPointer()) return o;
  }
  return nullptr;
}

GameObject* InputDispatcher::TopAt(Vec2 point) const {
  const auto hits = RaycastAll(point);
  GameObject* top = hits.empty() ? nullptr : hits.front().object;
  // The driver's aim stands in for the 3D view: it loses only to what covers the room.
  if (GameObject* aimed = aimed_.get(); aimed && (!top || !CoversTheRoom(hits.front())))
    top = aimed;
  return top;
}

// A single non-interactable group among the ancestors, or on the object itself, is enough to
// refuse; an inner group can't switch it back on.
bool InputDispatcher::Interactable(const GameObject& handler) const {
  if (handler.button && !handler.button->interactable) return false;
  if (handler.tapTarget && !handler.tapTarget->enabled) return false;
  for (const GameObject* o = &handler; o; o = o->parent()) {
    if (o->group && !o->group->interactable) return false;
  }
  return handler.activeInHierarchy() && !handler.destroyed();
}

void InputDispatcher::Deliver(GameObject& handler, std::vector<Binding> GameObject::*which) {
  // Checked once per delivery, so a binding that disables the handler doesn't stop the remaining
  // ones in the copy.
  if (!Interactable(handler)) return;
  // A handler may change the bindings (or load a scene); call a stable copy.
  const std::vector<Binding> calls = handler.*which;
  for (const Binding& b : calls) {
    if (b.call) b.call(b.arg);
  }
}

void InputDispatcher::Process(const Input& input) {
  if (!enabled()) {
    Reset();
    return;
  }
  if (input.pressedThisFrame()) {
    // The press goes to what lies where the finger went down.
    pressed_ = HandlerOf(TopAt(input.pressPosition()));
    if (GameObject* pressed = pressed_.get()) Deliver(*pressed, &GameObject::onPress);
  }
  if (input.releasedThisFrame()) {
    // The press handler may have destroyed its object (a pick-up does): then nothing follows.
    if (GameObject* pressed = pressed_.get()) {
      pressed_.reset();
      Deliver(*pressed, &GameObject::onRelease);
      // A finger that once moved past the swipe threshold swiped, even if it came back.
      const bool swiped = PastSwipeThreshold(input.farthestFromPress());
      if (!swiped && !pressed->destroyed() && HandlerOf(TopAt(input.position())) == pressed) {
        Deliver(*pressed, &GameObject::onTap);
      }
    }
    Reset();
  }
}

void InputDispatcher::Reset() {
  pressed_.reset();
  aimed_.reset();
}

Vec2 InputDispatcher::AimPoint(const GameObject& target) const {
  if (CanvasOf(target)) return PlaceRect(target, screen_).Center();
  // Aim through the camera that draws the target: the main one, or a view over the room.
  GameObject* viewer = nullptr;
  world_.ForEach([&](GameObject& o) {
    if (!o.camera || !o.activeInHierarchy()) return;
    if (((o.camera->cullingMask >> (target.layer & 31)) & 1u) == 0) return;
    // The first camera that draws the layer is kept, and only a main camera can replace it.
    if (!viewer || (o.camera->main && !viewer->camera->main)) viewer = &o;
  });
  if (viewer && target.tapTarget) {
    const Vec3 center(target.WorldMatrix() * Vec4(target.tapTarget->center, 1));
    const Vec3 p = WorldToScreenPoint(*viewer, center, screen_);
    if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= screen_.x && p.y <= screen_.y) return Vec2(p);
  }
  // Without a usable projection the aim is mid-screen: (400, 300) on a screen of 800 by 600.
  return screen_ * 0.5f;
}

std::string InputDispatcher::RefusalFor(const GameObject& target, Vec2 point) const {
  if (!enabled()) return "input disabled";
  if (!target.activeInHierarchy()) return "object inactive";
  if (target.tapTarget && !target.tapTarget->enabled) return "tap target disabled";
  if (!Interactable(target)) return "control not interactable";
  const auto hits = RaycastAll(point);
  const bool isInterface = CanvasOf(target) != nullptr;
  if (isInterface) {
    if (hits.empty() || !hits.front().interface) return "nothing to touch at its place";
    if (HandlerOf(hits.front().object) != &target)
      return "covered by " + hits.front().object->Path();
    return "";
  }
  if (!hits.empty() && HandlerOf(hits.front().object) != &target && CoversTheRoom(hits.front()))
    return "covered by " + hits.front().object->Path();
  return "";
}

bool InputDispatcher::CoversTheRoom(const RaycastHit& hit) const {
  if (hit.interface) return true;
  // A 3D hit the main camera does not draw belongs to a view over the room (the zoom view's
  // backdrop): a finger there never reaches the furniture.
  const GameObject* main = nullptr;
  world_.ForEach([&](GameObject& o) {
    if (!main && o.camera && o.camera->main && o.activeInHierarchy()) main = &o;
  });
  // With no active main camera, a 3D hit counts as not covering. The mask with 31 keeps the shift
  // within the 32 bits.
  return main && ((main->camera->cullingMask >> (hit.object->layer & 31)) & 1u) == 0;
}

}  // namespace paw
