// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a piece of the room is drawn on the 1080 x 1920 canvas (y up), measured without a
// renderer: every primitive mesh fits its unit cube, so the corners of the cubes of the
// drawn meshes (and the quads of sprites) under an object, projected through the camera,
// bound what the player sees.

#include <algorithm>

#include "platform/game_object.h"
#include "platform/view.h"

namespace paw::testing {

// The room's interface covers the top (the header) and the bottom (the item bar) of the
// canvas; what a close-up is for must lie between them.
inline constexpr float kItemBarTop = 248;
inline constexpr float kHeaderBottom = 1920 - 140;

struct ScreenBox {
  Vec2 lo{1e9f, 1e9f};
  Vec2 hi{-1e9f, -1e9f};
  bool behind = false;  // some corner lies behind the camera: the box means nothing
  int meshes = 0;       // the drawn meshes and sprites it bounds

  Vec2 Center() const { return (lo + hi) * 0.5f; }
  // The part of the box between the screen's sides, the item bar and the header.
  ScreenBox InSafeArea(Vec2 screen) const {
    ScreenBox c = *this;
    c.lo = glm::max(lo, Vec2(0, kItemBarTop));
    c.hi = glm::min(hi, Vec2(screen.x, kHeaderBottom));
    c.hi = glm::max(c.hi, c.lo);
    return c;
  }
  float Area() const { return std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y); }
  float ShortSide() const { return std::min(hi.x - lo.x, hi.y - lo.y); }
};

// Adds the corners of the box `center` +- `size` / 2 in `o`'s own space.
inline void AddCube(const GameObject& camera, const GameObject& o, Vec3 center, Vec3 size,
                    Vec2 screen, ScreenBox& box) {
  const Mat4 m = o.WorldMatrix();
  const Vec3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    const Vec3 s = WorldToScreenPoint(camera, Vec3(m * Vec4(local, 1)), screen);
    if (s.z <= 0) box.behind = true;
    box.lo = glm::min(box.lo, Vec2(s));
    box.hi = glm::max(box.hi, Vec2(s));
  }
}

inline void AddDrawnMeshes(const GameObject& camera, const GameObject& o, Vec2 screen,
                           ScreenBox& box) {
  if (!o.activeSelf()) return;
  if (o.mesh && o.mesh->enabled) {
    ++box.meshes;
    AddCube(camera, o, Vec3(0), Vec3(1), screen, box);
  }
  if (o.sprite && o.sprite->enabled) {
    ++box.meshes;
    AddCube(camera, o, Vec3(0), Vec3(o.sprite->size, 0), screen, box);
  }
  for (const auto& child : o.children()) AddDrawnMeshes(camera, *child, screen, box);
}

// The screen box of the drawn meshes of `target` and its active subtree, seen by `camera`;
// for a piece drawn by nothing of its own (a painted spine, a slot), its tap target's box.
inline ScreenBox DrawnBox(const GameObject& camera, const GameObject& target, Vec2 screen) {
  ScreenBox box;
  if (!target.activeInHierarchy()) return box;
  AddDrawnMeshes(camera, target, screen, box);
  if (box.meshes == 0 && target.tapTarget) {
    AddCube(camera, target, target.tapTarget->center, target.tapTarget->size, screen, box);
    box.meshes = 1;
  }
  return box;
}

}  // namespace paw::testing
