// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/view.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace paw {
namespace {

// Converts between world space and screen pixels for a camera object, tests boxes against its
// view, casts rays at boxes and places interface elements. The camera functions share one
// convention: in camera space z runs forward, and the edge of the view lies at the tangent of half
// the vertical field of view times z, widened by the aspect ratio for x. IsVisibleTo filters by
// state and layer before it asks InFrustum, and RayHitsTapTarget prepares the matrices for
// RayHitsBox. PlaceRect recurses up to the canvas and multiplies placements on the way back. No
// result is cached here.
float TanHalfFov(const GameObject& cameraObject) {
  const float fov = cameraObject.camera ? cameraObject.camera->fieldOfView : 60.0f;
  return std::tan(glm::radians(fov) * 0.5f);
}

glm::mat3 Translate2(Vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// The columns are the rotated axes, each already stretched, so scale applies before rotation. A
// roll of 90 with scale (2, 1) sends local x to (0, 2) and local y to (-1, 0).
glm::mat3 RotateScale2(float rollDegrees, Vec2 scale) {
  const float r = glm::radians(rollDegrees);
  const float c = std::cos(r);
  const float s = std::sin(r);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
  return m;
}

}  // namespace

Ray ScreenPointToRay(const GameObject& cameraObject, Vec2 point, Vec2 screen) {
  const Quat rot = cameraObject.WorldRotation();
  // Pixels become -1 to 1 across the screen: x = 1440 on a width of 1920 gives 0.5.
  const Vec2 ndc = point / screen * 2.0f - 1.0f;
  const float t = TanHalfFov(cameraObject);
  const float aspect = screen.x / screen.y;
  const Vec3 dir = ForwardOf(rot) + RightOf(rot) * (ndc.x * t * aspect) + UpOf(rot) * (ndc.y * t);
  return {cameraObject.WorldPosition(), glm::normalize(dir)};
}

Vec3 ScreenToWorldPoint(const GameObject& cameraObject, Vec2 point, float depth, Vec2 screen) {
  const Quat rot = cameraObject.WorldRotation();
  const Vec2 ndc = point / screen * 2.0f - 1.0f;
  const float t = TanHalfFov(cameraObject);
  const float aspect = screen.x / screen.y;
  // Depth is measured along the camera's forward axis, not along the ray, so a point near a screen
  // corner is farther from the eye than `depth`.
  const Vec3 local(ndc.x * t * aspect * depth, ndc.y * t * depth, depth);
  return cameraObject.WorldPosition() + rot * local;
}

Vec3 WorldToScreenPoint(const GameObject& cameraObject, Vec3 world, Vec2 screen) {
  const Vec3 local =
      glm::inverse(cameraObject.WorldRotation()) * (world - cameraObject.WorldPosition());
  // A point in the camera's own plane has no projection; the screen centre stands in for it and
  // spares the division by zero.
  if (std::abs(local.z) < 1e-6f) return {screen * 0.5f, local.z};
  const float t = TanHalfFov(cameraObject);
  const float aspect = screen.x / screen.y;
  // Behind the camera z is negative, which mirrors x and y, so a caller must look at the returned
  // depth before using the point.
  const Vec2 ndc(local.x / (local.z * t * aspect), local.y / (local.z * t));
  return {(ndc + 1.0f) * 0.5f * screen, local.z};
}

bool InFrustum(const GameObject& cameraObject, Vec3 center, Vec3 halfExtents, Vec2 screen) {
  const Vec3 p =
      glm::inverse(cameraObject.WorldRotation()) * (center - cameraObject.WorldPosition());
  // The box is tested as its bounding sphere, so its rotation does not matter, but a box slightly
  // outside the view can still pass.
  const float r = glm::length(halfExtents);
  const float nearClip = cameraObject.camera ? cameraObject.camera->nearClip : 0.05f;
  const float farClip = cameraObject.camera ? cameraObject.camera->farClip : 1000.0f;
  if (p.z < nearClip - r || p.z > farClip + r) return false;
  const float ty = TanHalfFov(cameraObject);
  const float tx = ty * screen.x / screen.y;
  // Side planes through the eye; each normal points out of the view.
  const Vec3 normals[4] = {glm::normalize(Vec3(1, 0, -tx)), glm::normalize(Vec3(-1, 0, -tx)),
                           glm::normalize(Vec3(0, 1, -ty)), glm::normalize(Vec3(0, -1, -ty))};
  // The dot product is the distance outside a side plane. With a 90 degree view on a square
  // screen, p = (3, 0, 2) is about 0.71 outside the right plane, so a radius of 0.5 fails.
  return std::all_of(std::begin(normals), std::end(normals),
                     [&](const Vec3& n) { return glm::dot(n, p) <= r; });
}

bool IsVisibleTo(const GameObject& object, const GameObject& cameraObject, Vec2 screen) {
  if (!object.activeInHierarchy() || !cameraObject.camera) return false;
  if (((cameraObject.camera->cullingMask >> object.layer) & 1u) == 0) return false;
  const bool drawn =
      (object.mesh && object.mesh->enabled) || (object.sprite && object.sprite->enabled);
  if (!drawn) return false;
  const Mat4 m = object.WorldMatrix();
  const Vec3 center(m * Vec4(0, 0, 0, 1));
  // The length of a matrix column is the world scale on that axis; halving it gives the half
  // extents of a model one unit across.
  const Vec3 half(glm::length(Vec3(m[0])) * 0.5f, glm::length(Vec3(m[1])) * 0.5f,
                  glm::length(Vec3(m[2])) * 0.5f);
  return InFrustum(cameraObject, center, half, screen);
}

std::optional<float> RayHitsTapTarget(const Ray& ray, const GameObject& object) {
  if (!object.tapTarget) return std::nullopt;
  const Mat4 world = object.WorldMatrix();
  // An object flattened to zero volume has no inverse matrix, so it counts as a miss.
  if (std::abs(glm::determinant(world)) < 1e-12f) return std::nullopt;
  return RayHitsBox(ray, world, glm::inverse(world), *object.tapTarget);
}

std::optional<float> RayHitsBox(const Ray& ray, const Mat4& world, const Mat4& inv,
                                const TapTarget& box) {
  // In the object's space the box is aligned with the axes. The direction is not normalized again,
  // so a parameter t names the same point on the local and the world ray.
  const Vec3 o(inv * Vec4(ray.origin, 1));
  const Vec3 d(inv * Vec4(ray.direction, 0));
  const Vec3 lo = box.center - box.size * 0.5f;
  const Vec3 hi = box.center + box.size * 0.5f;
  // Starting at 0 rejects boxes behind the origin, and a ray that begins inside the box hits at
  // distance 0.
  float tMin = 0;
  float tMax = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces can't cross them: it misses unless it already runs
    // between them.
    if (std::abs(d[axis]) < 1e-9f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t0 = (lo[axis] - o[axis]) / d[axis];
    float t1 = (hi[axis] - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    // The ray is inside the box only where its three intervals overlap. Faces at -0.5 and 0.5 seen
    // from -3 with direction 1 give 2.5 to 3.5.
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return std::nullopt;
  }
  const Vec3 hit(world * Vec4(o + d * tMin, 1));
  return glm::length(hit - ray.origin);
}

bool RectPlacement::Contains(Vec2 screenPoint) const {
  // An element scaled to nothing can't be inverted and contains no point.
  if (std::abs(glm::determinant(toScreen)) < 1e-9f) return false;
  const glm::vec3 local = glm::inverse(toScreen) * glm::vec3(screenPoint, 1.0f);
  return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

RectPlacement PlaceRect(const GameObject& element, Vec2 screen) {
  // The recursion ends here, and the transform of a canvas or parentless element is ignored: its
  // origin is the screen centre.
  if (element.canvas || !element.parent()) {
    return {Translate2(screen * 0.5f),
            element.canvas ? screen : (element.rect ? element.rect->size : Vec2(0))};
  }
  const RectPlacement parent = PlaceRect(*element.parent(), screen);
  const Transform& t = element.transform;
  // The offset is in the parent's pixels and axes. Scale goes into the matrix only, so `size`
  // stays in unscaled local pixels.
  const glm::mat3 local = Translate2(Vec2(t.position)) * RotateScale2(t.euler.z, Vec2(t.scale));
  return {parent.toScreen * local, element.rect ? element.rect->size : Vec2(0)};
}

const GameObject* CanvasOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (o->canvas) return o;
  }
  return nullptr;
}

float GroupAlpha(const GameObject& element) {
  float alpha = 1;
  for (const GameObject* o = &element; o; o = o->parent()) {
    if (o->group) alpha *= o->group->alpha;
    // The canvas's own group is multiplied in before the walk stops.
    if (o->canvas) break;
  }
  return alpha;
}

}  // namespace paw
