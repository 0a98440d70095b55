// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace paw::window {
namespace {

// Simulates billboard particles for the objects of a world, keeping one state per object address
// between frames. Step marks each state unseen, visits the objects, emits, ages and moves their
// particles, then drops the states no live object claimed. Spawn draws its variation through Next
// from the effect's own generator, seeded here from the object's name, so the order of the draws
// is part of the look. A hash of 0 becomes 1, because the shifts and xors in Next would stay at 0
// for good. ParticlesOf, Busy and LiveCount read what the last Step left.
uint32_t SeedOf(const std::string& name) {
  uint32_t h = 2166136261u;
  for (const unsigned char c : name) h = (h ^ c) * 16777619u;
  return h ? h : 1;
}

}  // namespace

float ParticleSystem::Next(Effect& e) const {
  e.random ^= e.random << 13;
  e.random ^= e.random >> 17;
  e.random ^= e.random << 5;
  // The low 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
  return static_cast<float>(e.random & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleSystem::Spawn(Effect& e, const GameObject& o, const ParticleEffect& fx) {
  // A full effect drops the newcomer before drawing any random numbers.
  if (e.particles.size() >= kMaxPerEffect) return;
  const Mat4 m = o.WorldMatrix();
  const float scale = glm::length(Vec3(m[0]));
  const auto signedUnit = [&] { return Next(e) * 2 - 1; };
  Vec3 dir(signedUnit(), signedUnit(), signedUnit());
  // A draw this close to zero has no usable direction to normalize, so it goes straight up.
  if (glm::dot(dir, dir) < 1e-4f) dir = {0, 1, 0};
  dir = glm::normalize(dir);
  Particle p;
  p.position = Vec3(m[3]) + dir * (0.08f * scale * Next(e));
  // The floor keeps Alpha's division by the lifetime away from zero.
  p.lifetime = std::max(0.05f, fx.lifetime * (0.8f + 0.4f * Next(e)));
  p.size = fx.size * scale * (0.7f + 0.6f * Next(e));
  p.phase = Next(e) * 2 * std::numbers::pi_v<float>;
  const float speed = fx.startSpeed * (0.5f + 0.5f * Next(e));
  if (fx.style == "bubbles") {
    p.velocity = Vec3(dir.x * 0.25f, 0.8f + 0.2f * std::abs(dir.y), dir.z * 0.25f) * speed;
  } else if (fx.style == "dust") {
    p.velocity = Vec3(dir.x, 0.3f + 0.2f * std::abs(dir.y), dir.z) * (0.35f * speed);
  } else {
    p.velocity = dir * speed;
  }
  e.particles.push_back(p);
}

void ParticleSystem::Step(World& world, float dt) {
  for (auto& [object, effect] : effects_) effect.seen = false;
  world.ForEach([&](GameObject& o) {
    if (!o.particles) return;
    ParticleEffect& fx = *o.particles;
    if (o.destroyed() || !o.activeInHierarchy()) {
      // Bursts asked for while inactive are discarded, and `seen` stays false, so the sweep at the
      // end removes the particles too.
      fx.burstRequests = 0;
      return;
    }
    auto [it, fresh] = effects_.try_emplace(&o);
    Effect& e = it->second;
    // A freed object's address may come back as another effect: start that one afresh.
    if (fresh || e.name != o.name()) {
      e = Effect();
      e.name = o.name();
      e.random = SeedOf(o.name());
    }
    e.seen = true;
    e.playing = fx.playing;

    // New particles are born during the frame, so they age with the old ones.
    int count = std::max(0, fx.burstRequests);
    fx.burstRequests = 0;
    if (fx.playing) {
      // With rate 30 and dt 0.016 each step owes 0.48: the third reaches 1.44, emits one particle
      // and carries 0.44 on.
      e.pending += static_cast<double>(std::max(0.0f, fx.rate)) * dt;
      const double whole = std::floor(e.pending);
      e.pending -= whole;
      // Capped before the cast, so a huge rate or a long frame still fits an int.
      count += static_cast<int>(std::min(whole, static_cast<double>(kMaxPerEffect)));
    } else {
      // Restarting begins with nothing owed.
      e.pending = 0;
    }
    for (int i = 0; i < count; ++i) Spawn(e, o, fx);
    for (Particle& p : e.particles) {
      p.age += dt;
      if (fx.style == "bubbles") {
        p.velocity.x += std::cos(p.age * 5 + p.phase) * 0.6f * dt * fx.startSpeed;
        p.velocity.y += 0.2f * dt;
      } else if (fx.style == "dust") {
        // Exponential damping slows by the same factor per second whatever the frame rate.
        p.velocity *= std::exp(-0.8f * dt);
        p.velocity.y -= 0.05f * dt;
      } else {
        p.velocity *= std::exp(-2.5f * dt);
      }
      p.position += p.velocity * dt;
    }
    std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.lifetime; });
  });
  std::erase_if(effects_, [](const auto& entry) { return !entry.second.seen; });
}

const std::vector<Particle>& ParticleSystem::ParticlesOf(const GameObject& object) const {
  // Lets an object without particles return a reference that outlives the call.
  static const std::vector<Particle> none;
  const auto it = effects_.find(&object);
  return it == effects_.end() ? none : it->second.particles;
}

bool ParticleSystem::Busy() const {
  return std::any_of(effects_.begin(), effects_.end(), [](const auto& entry) {
    return entry.second.playing || !entry.second.particles.empty();
  });
}

size_t ParticleSystem::LiveCount() const {
  size_t n = 0;
  for (const auto& [object, effect] : effects_) n += effect.particles.size();
  return n;
}

float ParticleSystem::Alpha(const Particle& p, const std::string& style) {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // Fades in over the first tenth of life and out over the last 35%: at t = 0.825 it is 0.175 /
  // 0.35 = 0.5.
  const float fade = std::min(1.0f, t / 0.1f) * std::min(1.0f, (1 - t) / 0.35f);
  if (style == "sparkle") return fade * (0.55f + 0.45f * std::sin(p.age * 16 + p.phase));
  return fade;
}

}  // namespace paw::window
