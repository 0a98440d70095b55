// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tweens on scene objects. Each links its object, so it dies with it, and reads its start
// values when it starts. Where the object lacks the component a tween drives, the function
// returns an empty handle. Positions, angles and scales are local.

#include <vector>

#include "platform/math.h"
#include "platform/tween.h"

namespace paw {

class GameObject;

// How a rotation reaches its target angles.
enum class RotateMode {
  Shortest,  // each axis turns the short way round (350 -> 10 turns +20)
  Literal,   // the stored angles move literally to the given values (0 -> 720 spins twice)
};

Tween MoveTo(TweenManager& tweens, GameObject& object, Vec3 localTarget, double duration);
Tween MoveXTo(TweenManager& tweens, GameObject& object, float x, double duration);
Tween MoveYTo(TweenManager& tweens, GameObject& object, float y, double duration);
Tween MoveZTo(TweenManager& tweens, GameObject& object, float z, double duration);
Tween RotateTo(TweenManager& tweens, GameObject& object, Vec3 eulerTarget, double duration,
               RotateMode mode = RotateMode::Shortest);
Tween ScaleTo(TweenManager& tweens, GameObject& object, Vec3 target, double duration);

// The camera's vertical field of view, in degrees.
Tween FieldOfViewTo(TweenManager& tweens, GameObject& camera, float fieldOfView, double duration);
Tween CameraBackgroundTo(TweenManager& tweens, GameObject& camera, Color color, double duration);

// Colours of the drawn components; the Fade variants change only the alpha.
Tween ImageColorTo(TweenManager& tweens, GameObject& object, Color color, double duration);
Tween ImageFadeTo(TweenManager& tweens, GameObject& object, float alpha, double duration);
Tween SpriteColorTo(TweenManager& tweens, GameObject& object, Color color, double duration);
Tween SpriteFadeTo(TweenManager& tweens, GameObject& object, float alpha, double duration);
Tween MeshColorTo(TweenManager& tweens, GameObject& object, Color color, double duration);
Tween TextColorTo(TweenManager& tweens, GameObject& object, Color color, double duration);
// The alpha of a canvas group (a whole interface subtree).
Tween GroupFadeTo(TweenManager& tweens, GameObject& object, float alpha, double duration);
Tween AudioVolumeTo(TweenManager& tweens, GameObject& object, float volume, double duration);

// Along a smooth curve through the current position and the waypoints, at an even speed.
Tween PathTo(TweenManager& tweens, GameObject& object, std::vector<Vec3> localWaypoints,
             double duration);

// To `end` in `numJumps` hops of height `jumpPower` over the straight move.
Tween JumpTo(TweenManager& tweens, GameObject& object, Vec3 end, float jumpPower, int numJumps,
             double duration);

// Swings the angles by up to `punch` and back, `vibrato` times, dying away to the start
// angles. Elasticity 1 swings as far past the start as towards the punch, 0 not past it.
Tween PunchRotation(TweenManager& tweens, GameObject& object, Vec3 punch, double duration,
                    int vibrato = 10, float elasticity = 1);

// Jolts the position `vibrato` times in random directions up to `strength` away, dying
// away to the start. `randomness` (degrees, 0 to 180) is how far each jolt may turn from
// the exact opposite of the previous one. Uses the manager's seeded random source.
Tween ShakePosition(TweenManager& tweens, GameObject& object, double duration, float strength = 1,
                    int vibrato = 10, float randomness = 90);

}  // namespace paw
