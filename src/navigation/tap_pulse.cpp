// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation/tap_pulse.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "platform/dispatcher.h"
#include "platform/engine.h"
#include "platform/state_report.h"
#include "platform/view.h"
#include "shell/menu.h"

namespace paw {

namespace {

// A drawn part of the room: a mesh, taken as its unit box (a sphere as its ball), in the
// local space of its object.
struct DrawnPart {
  const GameObject* object;
  Mat4 toLocal;
  bool ball;
};

// Distance along the ray to a unit box (or ball) in a part's local space, if it meets it. An
// eye inside a part (a room's shell) sees out of it: no hit.
std::optional<float> RayHitsPart(const Ray& ray, const DrawnPart& part) {
  const Vec3 o(part.toLocal * Vec4(ray.origin, 1));
  const Vec3 d(part.toLocal * Vec4(ray.direction, 0));
  if (glm::length(d) < 1e-9f) return std::nullopt;
  if (part.ball) {
    // |o + t d|^2 = 0.25, in local units; t is then back in world units.
    const float a = glm::dot(d, d), b = glm::dot(o, d), c = glm::dot(o, o) - 0.25f;
    const float disc = b * b - a * c;
    if (disc < 0) return std::nullopt;
    const float t = (-b - std::sqrt(disc)) / a;
    return c > 0 && t >= 0 ? std::optional<float>(t) : std::nullopt;
  }
  if (std::abs(o.x) <= 0.5f && std::abs(o.y) <= 0.5f && std::abs(o.z) <= 0.5f) return std::nullopt;
  float tMin = 0, tMax = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-9f) {
      if (std::abs(o[axis]) > 0.5f) return std::nullopt;
      continue;
    }
    float t0 = (-0.5f - o[axis]) / d[axis], t1 = (0.5f - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

// Whether a mesh hides what lies behind it: shown, solid and drawn by the camera.
bool Opaque(const GameObject& o, const GameObject& camera) {
  if (!o.mesh || !o.mesh->enabled || o.destroyed() || !o.activeInHierarchy()) return false;
  if (((camera.camera->cullingMask >> (o.layer & 31)) & 1u) == 0) return false;
  return o.mesh->color.w >= 0.99f && o.mesh->material != "glass";
}

// The meshes that draw a tap target: its own and its descendants', short of another target.
void CollectOwnParts(const GameObject& o, const GameObject& target,
                     std::vector<const GameObject*>& out) {
  if (&o != &target && o.tapTarget) return;
  if (o.mesh && o.mesh->enabled && o.activeInHierarchy()) out.push_back(&o);
  for (const auto& child : o.children()) CollectOwnParts(*child, target, out);
}

}  // namespace

// NOLINTNEXTLINE(readability-function-size): to be split by the kind of target
std::vector<TapSpot> TapTargetsInView(const World& world, const GameObject& camera,
                                      const InputDispatcher& dispatcher) {
  std::vector<TapSpot> found;
  if (!camera.camera) return found;
  const Vec2 screen = dispatcher.screen();
  std::vector<DrawnPart> drawn;
  world.ForEach([&](GameObject& o) {
    if (!Opaque(o, camera)) return;
    const Mat4 m = o.WorldMatrix();
    if (std::abs(glm::determinant(m)) < 1e-12f) return;
    drawn.push_back({&o, glm::inverse(m), o.mesh->mesh == "sphere"});
  });
  // Where a touch would land on the point, if it lands on `o` at all: the point on the screen,
  // no interface picture over it (not even one that lets touches through), and no nearer
  // target in front of it (a shut door hides what lies behind it, a pot what lies under it).
  // The cheap tests first: most points fail on the first ray.
  auto landsOn = [&](const GameObject& o, Vec2 p) {
    if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return false;
    const std::vector<RaycastHit> hits = dispatcher.RaycastAll(p);
    const auto first =
        std::find_if(hits.begin(), hits.end(), [](const RaycastHit& h) { return !h.interface; });
    if (first == hits.end() || first->object != &o || first->distance > camera.camera->farClip)
      return false;
    return !dispatcher.DrawnOver(p) && dispatcher.RefusalFor(o, p).empty();
  };
  // Whether the player sees the target there: the first solid thing the eye meets is one of
  // its own parts, or lies no nearer than its touch area (a collider wider than what it draws
  // must not ring the chest top over a drawer).
  auto shows = [&](const GameObject& o, const std::vector<const GameObject*>& own, Vec2 p) {
    const Ray ray = ScreenPointToRay(camera, p, screen);
    const auto touch = RayHitsTapTarget(ray, o);
    if (!touch) return false;
    float nearest = std::numeric_limits<float>::max();
    const GameObject* first = nullptr;
    for (const DrawnPart& part : drawn) {
      if (const auto t = RayHitsPart(ray, part); t && *t < nearest) {
        nearest = *t;
        first = part.object;
      }
    }
    if (!first || nearest >= *touch - 1e-3f) return true;
    return std::find(own.begin(), own.end(), first) != own.end();
  };
  world.ForEach([&](GameObject& o) {
    if (!o.tapTarget || !o.tapTarget->enabled || o.destroyed() || !o.activeInHierarchy()) return;
    if (((camera.camera->cullingMask >> (o.layer & 31)) & 1u) == 0) return;
    std::vector<const GameObject*> own;
    CollectOwnParts(o, o, own);
    // The screen box of what it draws (or of its touch area when it draws nothing).
    std::vector<Vec3> corners;
    const auto addBox = [&](const Mat4& m, Vec3 c, Vec3 h) {
      for (int i = 0; i < 8; ++i) {
        corners.push_back(Vec3(
            m * Vec4(c + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), 1)));
      }
    };
    for (const GameObject* part : own) addBox(part->WorldMatrix(), Vec3(0), Vec3(0.5f));
    if (own.empty()) addBox(o.WorldMatrix(), o.tapTarget->center, o.tapTarget->size * 0.5f);
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vec3& w : corners) {
      const Vec3 sp = WorldToScreenPoint(camera, w, screen);
      if (sp.z <= 0) continue;
      lo = glm::min(lo, Vec2(sp));
      hi = glm::max(hi, Vec2(sp));
    }
    lo = glm::max(lo, Vec2(0));
    hi = glm::min(hi, screen);
    // Candidates over that box, nearest its middle first; then the old samples of the touch
    // area (its centre, then halfway to each corner).
    std::vector<Vec2> candidates;
    if (lo.x <= hi.x && lo.y <= hi.y) {
      const Vec2 mid = (lo + hi) * 0.5f;
      for (float u : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        for (float v : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
          candidates.push_back(lo + (hi - lo) * Vec2(u, v));
      }
      std::stable_sort(candidates.begin(), candidates.end(), [&](Vec2 a, Vec2 b) {
        return glm::distance(a, mid) < glm::distance(b, mid);
      });
    }
    const Mat4 m = o.WorldMatrix();
    const Vec3 c = o.tapTarget->center;
    const Vec3 h = o.tapTarget->size * 0.25f;
    std::vector<Vec3> samples{c};
    for (int i = 0; i < 8; ++i)
      samples.push_back(c + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    std::vector<Vec2> fallback;
    for (const Vec3& local : samples) {
      const Vec3 sp = WorldToScreenPoint(camera, Vec3(m * Vec4(local, 1)), screen);
      if (sp.z > 0 && sp.z <= camera.camera->farClip) fallback.push_back(Vec2(sp));
    }
    for (const Vec2 p : candidates) {
      if (landsOn(o, p) && shows(o, own, p)) {
        found.push_back({&o, p});
        return;
      }
    }
    for (const Vec2 p : fallback) {
      if (landsOn(o, p)) {
        found.push_back({&o, p});
        return;
      }
    }
  });
  return found;
}

void TapPulse::Declare(Declarations& d) {
  d.Ref("menu", menu, Declarations::Need::Optional);
  d.Ref("ring", ring, Needs::Image);
  d.Setting("duration", duration);
  d.Setting("beats", beats);
  d.Handler("Pulse", [this] { Pulse(); });
}

void TapPulse::Awake() { ring->SetActive(false); }

void TapPulse::Pulse() {
  // The room must be in sight for the rings to mean anything.
  if (menu) menu->OnClickBack();
  Clear();
  const GameObject* camera = engine().MainCamera();
  if (!camera) return;
  const Vec2 screen = engine().dispatcher.screen();
  for (const TapSpot& spot : TapTargetsInView(engine().world, *camera, engine().dispatcher)) {
    GameObject& copy = engine().world.Instantiate(*ring, &object());
    copy.SetActive(true);
    copy.transform.position = {spot.at.x - screen.x * 0.5f, spot.at.y - screen.y * 0.5f, 0};
    rings_.push_back(&copy);
    pulsed_.push_back(spot.target->name());
  }
  elapsed_ = 0;
  SetProcess(!rings_.empty());
  Update();
}

void TapPulse::Update() {
  // The next touch ends them: the player has seen where to tap. The press that raised them
  // (the hint button's) went down before they showed.
  const bool touched = engine().input.pressedThisFrame() && elapsed_ > 0;
  if (elapsed_ >= duration || touched) {
    Clear();
    return;
  }
  // Each beat swells the ring from small to full and fades it as it goes.
  const double beatLength = duration / std::max(1, beats);
  const float phase = static_cast<float>(std::fmod(elapsed_, beatLength) / beatLength);
  const float scale = 0.6f + 0.6f * std::sin(phase * std::numbers::pi_v<float> * 0.5f);
  const float alpha = 1.0f - phase * phase;
  for (GameObject* r : rings_) {
    r->transform.scale = {scale, scale, 1};
    r->image->color.w = ring->image->color.w * alpha;
  }
  elapsed_ += engine().clock.unscaledDeltaTime;
}

void TapPulse::Clear() {
  for (GameObject* r : rings_) {
    if (!r->destroyed()) engine().world.Destroy(*r);
  }
  rings_.clear();
  pulsed_.clear();
  SetProcess(false);
}

void TapPulse::Describe(StateReport& report) const {
  if (!rings_.empty()) report.tapPulse = pulsed_;
}

}  // namespace paw
