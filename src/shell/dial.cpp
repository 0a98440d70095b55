// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dial.h"

#include "platform/game_object.h"
#include "platform/object_tweens.h"

namespace paw {
namespace {

// Puts a Dial's numbers onto the wheels: Place sets a wheel at once, MoveTo builds the tween, and
// Turn steps the stored stop and starts that tween. Both ways take their target from ValueAt, so
// they end at the same spot for the same stop. This cast relies on Axis listing X, Y, Z in the
// order of a vector's components.
int Index(Dial::Axis axis) { return static_cast<int>(axis); }

}  // namespace

void Dial::Place(GameObject& wheel, int stop) const {
  if (motion == Motion::Slide) {
    wheel.transform.position[Index(axis)] = ValueAt(stop);
    return;
  }
  Vec3 angles{0, 0, 0};
  angles[Index(axis)] = ValueAt(stop);
  wheel.transform.euler = angles;
}

Tween Dial::MoveTo(TweenManager& tweens, GameObject& wheel, int stop, double seconds) const {
  const float value = ValueAt(stop);
  if (motion == Motion::Turn) {
    Vec3 angles{0, 0, 0};
    angles[Index(axis)] = value;
    return RotateTo(tweens, wheel, angles, seconds);
  }
  switch (axis) {
    case Axis::X:
      return MoveXTo(tweens, wheel, value, seconds);
    case Axis::Y:
      return MoveYTo(tweens, wheel, value, seconds);
    case Axis::Z:
      return MoveZTo(tweens, wheel, value, seconds);
  }
  return {};
}

bool Dial::Turn(TweenManager& tweens, int& stop, int steps, GameObject& wheel, Tween& move,
                double seconds) const {
  const int next = Step(stop, steps);
  // With 5 stops and no wrapping, a step on from 4 stays at 4 and is refused. An out-of-range
  // record passes even then, so that it is replaced by a valid stop.
  if (!wraps && next == Read(stop) && Has(stop)) return false;
  // The record changes ahead of the wheel, so quick steps add up: two from stop 0 give 2 even when
  // the first move is cut short.
  stop = next;
  move.Kill();
  move = MoveTo(tweens, wheel, stop, seconds);
  return true;
}

}  // namespace paw
