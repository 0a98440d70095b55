// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The wheels of the dial locks: how many stops a wheel has, how far one stop turns (or slides)
// it, and whether it comes round past its last stop. Every dial device steps, places and
// checks its wheels through one of these, so no two devices can count differently.

#include <array>
#include <cstddef>

#include "platform/tween.h"

namespace paw {

class GameObject;
class TweenManager;

struct Dial {
  enum class Motion { Turn, Slide };
  enum class Axis { X, Y, Z };

  int stops = 10;
  // Degrees a wheel turns per stop, or the distance a slider moves.
  double perStop = 36;
  Axis axis = Axis::X;
  Motion motion = Motion::Turn;
  // The angle (or offset) at stop 0.
  double origin = 0;
  // Past its last stop a wheel comes round to the first; a slider stays at its ends.
  bool wraps = true;
  // Where a wheel stands when the record holds no stop of it: the record's own default.
  int rest = 0;

  constexpr bool Has(int stop) const { return stop >= 0 && stop < stops; }

  // `stop`, or `rest` for a value no wheel has: a record that somehow holds one reads as
  // the save file's parser would have repaired it, never as an index past the wheel.
  constexpr int Read(int stop) const { return Has(stop) ? stop : rest; }

  // The stop `steps` on from `stop` (back when negative), coming round or held at the ends.
  constexpr int Step(int stop, int steps) const {
    const long long next = static_cast<long long>(Read(stop)) + steps;
    if (!wraps) return static_cast<int>(next < 0 ? 0 : next >= stops ? stops - 1 : next);
    const long long wrapped = next % stops;
    return static_cast<int>(wrapped < 0 ? wrapped + stops : wrapped);
  }

  // The wheel's angle (or offset) at `stop`.
  constexpr float ValueAt(int stop) const {
    return static_cast<float>(origin + perStop * Read(stop));
  }

  // Whether every wheel reads its stop of `solution`.
  template <std::size_t N>
  constexpr bool Reads(const std::array<int, N>& record, const std::array<int, N>& solution) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (Read(record[i]) != solution[i]) return false;
    }
    return true;
  }

  // Whether a combination is one these wheels can show at all.
  template <std::size_t N>
  constexpr bool CanShow(const std::array<int, N>& solution) const {
    for (const int stop : solution) {
      if (!Has(stop)) return false;
    }
    return true;
  }

  // Puts the wheel at `stop` at once: a turning wheel's angles are set whole (about its axis
  // only), a slider's position only along its axis.
  void Place(GameObject& wheel, int stop) const;
  // The wheel moving to `stop` over `seconds`.
  Tween MoveTo(TweenManager& tweens, GameObject& wheel, int stop, double seconds) const;
  // Steps the record's `stop` by `steps` and sends the wheel there, the wheel's running move
  // giving way; false (nothing moves) when a slider already stands at that end.
  bool Turn(TweenManager& tweens, int& stop, int steps, GameObject& wheel, Tween& move,
            double seconds) const;
};

}  // namespace paw
