// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/math.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace paw {

Quat EulerToQuat(Vec3 degrees) {
  // Every frame turns every object's angles into a rotation, and most angles are nought.
  const Vec3 r = glm::radians(degrees);
  const auto turn = [](float angle, Vec3 axis) {
    return angle == 0 ? Quat(1, 0, 0, 0) : glm::angleAxis(angle, axis);
  };
  return turn(r.y, Vec3(0, 1, 0)) * turn(r.x, Vec3(1, 0, 0)) * turn(r.z, Vec3(0, 0, 1));
}

Vec3 QuatToEuler(Quat q) {
  // Decompose R = Ry * Rx * Rz: the pitch comes from the forward axis' height.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw = 0;
  float roll = 0;
  if (std::abs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return NormalizeEuler(glm::degrees(Vec3(pitch, yaw, roll)));
}

float Repeat360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360.
  return a >= 360.0f ? 0.0f : a;
}

float DeltaAngle(float from, float to) {
  float d = Repeat360(to - from);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

Vec3 NormalizeEuler(Vec3 degrees) {
  return {Repeat360(degrees.x), Repeat360(degrees.y), Repeat360(degrees.z)};
}

Mat4 ComposeTrs(Vec3 position, Quat rotation, Vec3 scale) {
  // The rotation's columns scaled, the position as the last: what translate * rotate * scale
  // gives, without multiplying whole matrices.
  Mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1);
  return m;
}

Vec3 ForwardOf(Quat rotation) { return rotation * Vec3(0, 0, 1); }
Vec3 RightOf(Quat rotation) { return rotation * Vec3(1, 0, 0); }
Vec3 UpOf(Quat rotation) { return rotation * Vec3(0, 1, 0); }

Quat RotationBetween(Vec3 from, Vec3 to) {
  const float d = glm::dot(from, to);
  if (d < -0.999999f) {
    // Opposite vectors: any half turn about an axis perpendicular to `from`.
    Vec3 axis = glm::cross(Vec3(0, 1, 0), from);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(1, 0, 0), from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const Vec3 c = glm::cross(from, to);
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

}  // namespace paw
