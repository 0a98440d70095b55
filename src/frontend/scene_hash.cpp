// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/scene_hash.h"

#include <cstring>
#include <string_view>

namespace paw::window {
namespace {

// Folds what each visited game object shows into one 64-bit number. Every Add overload ends in the
// uint64_t one, which mixes its value into a running state, so the same values in another order
// give another result. SceneHash feeds one Hasher through the whole walk and returns its state; a
// field it does not add can change without changing the hash.
class Hasher {
 public:
  void Add(uint64_t v) {
    h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xFF51AFD7ED558CCDull;
  }
  void Add(float v) {
    uint32_t bits = 0;  // memcpy, as not every C++ library has std::bit_cast yet
    std::memcpy(&bits, &v, sizeof bits);
    Add(static_cast<uint64_t>(bits));
  }
  void Add(bool v) { Add(static_cast<uint64_t>(v ? 1 : 2)); }
  void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
  void Add(std::string_view s) {
    // The length goes in first to keep neighbouring strings apart: "ab", "c" feeds 2 a b 1 c,
    // while "a", "bc" feeds 1 a 2 b c.
    Add(static_cast<uint64_t>(s.size()));
    for (const char c : s) Add(static_cast<uint64_t>(static_cast<unsigned char>(c)));
  }
  template <int N>
  void Add(const glm::vec<N, float, glm::defaultp>& v) {
    for (int i = 0; i < N; ++i) Add(v[i]);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace

uint64_t SceneHash(const World& world) {
  Hasher h;
  world.ForEach([&](GameObject& o) {
    h.Add(o.destroyed());
    h.Add(o.activeSelf());
    h.Add(o.layer);
    h.Add(o.transform.position);
    h.Add(o.transform.euler);
    h.Add(o.transform.scale);
    // The count adds the tree's shape, which the objects' own fields do not show.
    h.Add(static_cast<int>(o.ChildCount()));
    if (const auto& c = o.camera) {
      h.Add(c->fieldOfView);
      h.Add(c->background);
      h.Add(c->clearColor);
      h.Add(static_cast<int>(c->cullingMask));
      h.Add(c->depth);
      h.Add(c->nearClip);
      h.Add(c->farClip);
    }
    if (const auto& m = o.mesh) {
      h.Add(m->enabled);
      h.Add(m->mesh);
      h.Add(m->material);
      h.Add(m->color);
    }
    if (const auto& s = o.sprite) {
      h.Add(s->enabled);
      h.Add(s->sprite);
      h.Add(s->color);
      h.Add(s->size);
    }
    if (o.rect) h.Add(o.rect->size);
    if (const auto& i = o.image) {
      h.Add(i->enabled);
      h.Add(i->sprite);
      h.Add(i->color);
    }
    if (const auto& t = o.text) {
      h.Add(t->enabled);
      h.Add(t->text);
      h.Add(t->fontSize);
      h.Add(t->color);
      h.Add(t->align);
    }
    if (o.group) h.Add(o.group->alpha);
    if (o.canvas) h.Add(o.canvas->sortOrder);
    // Only these two go in, so the movement of single particles leaves the hash alone.
    if (const auto& p = o.particles) {
      h.Add(p->playing);
      h.Add(p->burstRequests);
    }
  });
  return h.value();
}

}  // namespace paw::window
