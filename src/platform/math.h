// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Spatial conventions of the game: a left-handed, y-up space; Euler angles in degrees with
// x the pitch (positive looks down), y the yaw (positive turns right), z the roll; rotations
// composed yaw * pitch * roll, so the roll applies first. Colours are RGBA in 0..1.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace paw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Color = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// The rotation for Euler angles in degrees.
Quat EulerToQuat(Vec3 degrees);

// Euler angles in degrees, each in [0, 360), for a rotation (the inverse of EulerToQuat).
Vec3 QuatToEuler(Quat rotation);

// An angle in degrees brought into [0, 360).
float Repeat360(float degrees);

// The signed shortest turn in degrees from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);

// Each component of an Euler triple brought into [0, 360), as the engine reports angles.
Vec3 NormalizeEuler(Vec3 degrees);

// Translation * rotation * scale.
Mat4 ComposeTrs(Vec3 position, Quat rotation, Vec3 scale);

// The axes a rotation turns (0, 0, 1), (1, 0, 0) and (0, 1, 0) into.
Vec3 ForwardOf(Quat rotation);
Vec3 RightOf(Quat rotation);
Vec3 UpOf(Quat rotation);

// The shortest rotation turning unit vector `from` onto unit vector `to`.
Quat RotationBetween(Vec3 from, Vec3 to);

}  // namespace paw
