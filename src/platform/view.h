// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where things are on the screen: camera rays and projections, and the placement of
// interface elements on the reference canvas.

#include <optional>

#include "platform/game_object.h"

namespace paw {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

// The ray through a screen point (pixels, y up) of a camera object.
Ray ScreenPointToRay(const GameObject& cameraObject, Vec2 point, Vec2 screen);
// The world point at `depth` units in front of the camera through a screen point.
Vec3 ScreenToWorldPoint(const GameObject& cameraObject, Vec2 point, float depth, Vec2 screen);
// The screen point (pixels, y up) and depth of a world point; depth <= 0 is behind.
Vec3 WorldToScreenPoint(const GameObject& cameraObject, Vec3 world, Vec2 screen);
// Whether a world-space box (centre, half extents) lies at least partly in the camera's view.
bool InFrustum(const GameObject& cameraObject, Vec3 center, Vec3 halfExtents, Vec2 screen);
// Whether an object is about to be drawn by a camera: active, on a layer the camera draws,
// with a renderer, and inside the view.
bool IsVisibleTo(const GameObject& object, const GameObject& cameraObject, Vec2 screen);

// Distance along the ray to an object's tap target box, if the ray hits it.
std::optional<float> RayHitsTapTarget(const Ray& ray, const GameObject& object);
// The same for a box whose object's world matrix and its inverse are known already.
std::optional<float> RayHitsBox(const Ray& ray, const Mat4& world, const Mat4& inverse,
                                const TapTarget& box);

// The interface element's placement: a 2D affine map from its local pixels (origin at its
// centre) to screen pixels. Canvas roots cover the whole screen.
struct RectPlacement {
  glm::mat3 toScreen{1.0f};
  Vec2 size{0, 0};
  bool Contains(Vec2 screenPoint) const;
  Vec2 Center() const { return Vec2(toScreen[2]); }
};
RectPlacement PlaceRect(const GameObject& element, Vec2 screen);

// The canvas an interface element belongs to, or nullptr for 3D objects.
const GameObject* CanvasOf(const GameObject& object);
// The product of every group alpha from the element up to its canvas.
float GroupAlpha(const GameObject& element);

}  // namespace paw
