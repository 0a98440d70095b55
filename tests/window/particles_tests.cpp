// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "frontend/particles.h"

namespace paw::window {
namespace {

// Steps a ParticleSystem by hand over a small World and checks how many particles are alive, when
// they go and how they fly. Each test builds its own world. Play, Stop and Emit are called on the
// object's effect, while the particles belong to the system, so a request shows only after the
// next Step. The helper's lifetime of 10 is longer than any test here runs, so particles die of
// age only where a test shortens it.
GameObject& AddEffect(World& world, const std::string& name, const std::string& style = "sparkle") {
  GameObject& o = world.CreateRoot(name);
  ParticleEffect fx;
  fx.style = style;
  fx.lifetime = 10;
  fx.rate = 10;
  o.particles = fx;
  return o;
}

TEST(Particles, EmitAtTheRateWhilePlaying) {
  World world;
  GameObject& o = AddEffect(world, "Steam");
  ParticleSystem system;
  system.Step(world, 0.25f);
  EXPECT_EQ(system.ParticlesOf(o).size(), 0u);
  EXPECT_FALSE(system.Busy());
  o.particles->Play();
  // Four steps of 0.25 at a rate of 10 are worth 2.5 particles each. Ten in all means the fraction
  // carries over between steps; rounding each step down would give 8.
  for (int i = 0; i < 4; ++i) system.Step(world, 0.25f);
  EXPECT_EQ(system.ParticlesOf(o).size(), 10u);
  EXPECT_TRUE(system.Busy());
  o.particles->Stop();
  // Stop ends the emission but leaves the particles already flying, which are far from the end of
  // their life.
  system.Step(world, 0.25f);
  EXPECT_EQ(system.ParticlesOf(o).size(), 10u);
}

TEST(Particles, BurstsAreConsumedOnce) {
  World world;
  GameObject& o = AddEffect(world, "Sparkles");
  ParticleSystem system;
  o.particles->Emit(7);
  system.Step(world, 0.01f);
  EXPECT_EQ(o.particles->burstRequests, 0);
  EXPECT_EQ(system.ParticlesOf(o).size(), 7u);
  // No new Emit came before this step, so a count of 14 would mean the burst was played twice.
  system.Step(world, 0.01f);
  EXPECT_EQ(system.ParticlesOf(o).size(), 7u);
}

TEST(Particles, DieAtTheEndOfTheirLife) {
  World world;
  GameObject& o = AddEffect(world, "Pop");
  o.particles->lifetime = 0.5f;
  ParticleSystem system;
  o.particles->Emit(20);
  system.Step(world, 0.01f);
  EXPECT_EQ(system.LiveCount(), 20u);
  // Ten steps of 0.1 come to 1, well past the lifetime of 0.5, so small rounding in the ages
  // cannot decide the result.
  for (int i = 0; i < 10; ++i) system.Step(world, 0.1f);
  EXPECT_EQ(system.LiveCount(), 0u);
  EXPECT_FALSE(system.Busy());
}

TEST(Particles, AnInactiveEffectDropsItsParticlesAndBursts) {
  World world;
  GameObject& o = AddEffect(world, "Dust", "dust");
  ParticleSystem system;
  o.particles->Emit(5);
  system.Step(world, 0.01f);
  o.SetActive(false);
  // This burst is asked for while the object is inactive. It must be dropped, not saved up, or
  // five particles would appear once the object is active again.
  o.particles->Emit(5);
  system.Step(world, 0.01f);
  EXPECT_EQ(o.particles->burstRequests, 0);
  EXPECT_EQ(system.LiveCount(), 0u);
  o.SetActive(true);
  system.Step(world, 0.01f);
  EXPECT_EQ(system.LiveCount(), 0u);
}

TEST(Particles, AreCappedPerEffect) {
  World world;
  GameObject& o = AddEffect(world, "Flood");
  ParticleSystem system;
  o.particles->Emit(100000);
  system.Step(world, 0.01f);
  EXPECT_EQ(system.ParticlesOf(o).size(), ParticleSystem::kMaxPerEffect);
}

// The same effect in the same scene flies the same way on every run.
TEST(Particles, AreRepeatableByName) {
  // Each call builds a fresh world and system, so the name is the only thing that differs between
  // flights.
  const auto fly = [](const std::string& name) {
    World world;
    GameObject& o = AddEffect(world, name, "bubbles");
    o.transform.position = {1, 2, 3};
    o.particles->Play();
    ParticleSystem system;
    for (int i = 0; i < 30; ++i) system.Step(world, 1.0f / 60);
    std::vector<Vec3> at;
    for (const Particle& p : system.ParticlesOf(o)) at.push_back(p.position);
    return at;
  };
  const std::vector<Vec3> first = fly("Bubbles");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, fly("Bubbles"));
  EXPECT_NE(first, fly("OtherBubbles"));
  float height = 0;
  // The effect starts at a height of 2, so a mean above 2.05 shows a real rise.
  for (const Vec3& p : first) height += p.y / static_cast<float>(first.size());
  EXPECT_GT(height, 2.05f) << "bubbles rise";
}

TEST(Particles, FadeInAndOut) {
  Particle p;
  p.lifetime = 1;
  p.age = 0;
  EXPECT_NEAR(ParticleSystem::Alpha(p, "dust"), 0, 1e-6);
  p.age = 0.5f;
  EXPECT_NEAR(ParticleSystem::Alpha(p, "dust"), 1, 1e-6);
  p.age = 1;
  EXPECT_NEAR(ParticleSystem::Alpha(p, "dust"), 0, 1e-6);
}

}  // namespace
}  // namespace paw::window
