// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Billboard particles simulated by the front end from the particle effects of the scene: the
// effects only count what they ask for (playing, bursts); where the particles fly is a
// matter of looks, repeatable because each effect's randomness is seeded by its name.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/world.h"

namespace paw::window {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 0.1f;
  float phase = 0;  // twinkle and wobble offset
};

class ParticleSystem {
 public:
  // Ages and moves the particles of every effect by `dt` seconds and emits new ones: `rate`
  // per second while playing, plus the bursts asked for (which it consumes). An effect whose
  // object is inactive loses its particles and its pending bursts.
  void Step(World& world, float dt);

  // The live particles of an effect's object, in world space.
  const std::vector<Particle>& ParticlesOf(const GameObject& object) const;
  // Whether anything is playing or still flying.
  bool Busy() const;
  size_t LiveCount() const;

  // Alpha of a particle over its life, with the style's twinkle.
  static float Alpha(const Particle& p, const std::string& style);

  static constexpr size_t kMaxPerEffect = 600;

 private:
  struct Effect {
    std::string name;
    uint32_t random = 1;
    double pending = 0;  // fraction of a particle owed by the rate
    bool playing = false;
    std::vector<Particle> particles;
    bool seen = false;
  };
  float Next(Effect& e) const;
  void Spawn(Effect& e, const GameObject& o, const ParticleEffect& fx);

  std::unordered_map<const GameObject*, Effect> effects_;
};

}  // namespace paw::window
