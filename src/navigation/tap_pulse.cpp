#include "navigation/tap_pulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/dispatcher.h"
#include "platform/engine.h"
#include "platform/state_report.h"
#include "platform/view.h"
#include "shell/menu.h"

namespace paw {

std::vector<TapSpot> TapTargetsInView(const World& world, const GameObject& camera,
                                      const InputDispatcher& dispatcher) {
  std::vector<TapSpot> found;
  if (!camera.camera) return found;
  const Vec2 screen = dispatcher.screen();
  // Where a touch would land on the point, if it lands on `o` at all: the point on the screen,
  // nothing on the interface over it, and no nearer target in front of it (a shut door hides
  // what lies behind it, a pot what lies under it).
  auto landsOn = [&](const GameObject& o, Vec3 world3) -> std::optional<Vec2> {
    const Vec3 p = WorldToScreenPoint(camera, world3, screen);
    if (p.z <= 0 || p.z > camera.camera->farClip) return std::nullopt;
    if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return std::nullopt;
    if (!dispatcher.RefusalFor(o, Vec2(p)).empty()) return std::nullopt;
    const std::vector<RaycastHit> hits = dispatcher.RaycastAll(Vec2(p));
    const auto first =
        std::find_if(hits.begin(), hits.end(), [](const RaycastHit& h) { return !h.interface; });
    if (first == hits.end() || first->object != &o) return std::nullopt;
    return Vec2(p);
  };
  world.ForEach([&](GameObject& o) {
    if (!o.tapTarget || !o.tapTarget->enabled || o.destroyed() || !o.activeInHierarchy()) return;
    if (((camera.camera->cullingMask >> (o.layer & 31)) & 1u) == 0) return;
    // The centre first, then halfway to each corner: a target partly hidden still counts.
    const Mat4 m = o.WorldMatrix();
    const Vec3 c = o.tapTarget->center;
    const Vec3 h = o.tapTarget->size * 0.25f;
    std::vector<Vec3> samples{c};
    for (int i = 0; i < 8; ++i) {
      samples.push_back(c + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    }
    for (const Vec3& local : samples) {
      if (const auto at = landsOn(o, Vec3(m * Vec4(local, 1)))) {
        found.push_back({&o, *at});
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

void TapPulse::Awake() {
  ring->SetActive(false);
}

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
  if (elapsed_ >= duration) {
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
