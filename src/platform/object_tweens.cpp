// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/object_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "platform/game_object.h"
#include "platform/random.h"

namespace paw {

namespace {

// Builds tweens that change a scene object's transform or component fields over time. Drive moves
// one field through a getter and a setter; DriveWith captures a start state when the tween starts
// and passes it on with the progress and the eased value. The public functions are thin layers
// over these two, and those for a component return an empty Tween at once when the object lacks
// it. ShakePosition alone draws random numbers, and does so at the call rather than at the start.
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A value tween on one field of the object, linked to it. The accessors re-check the
// component, so that one removed mid-tween is simply no longer written.
template <class T, class Get, class Set>
Tween Drive(TweenManager& tweens, GameObject& object, T end, double duration, Get get, Set set) {
  // The callbacks capture this bare pointer, so the Link below must stay: it ends the tween with
  // the object.
  GameObject* o = &object;
  return tweens
      .To<T>([o, get] { return get(*o); }, [o, set](const T& v) { set(*o, v); }, end, duration)
      .Link(o);
}

// A tween whose start state is captured into `state` when it starts.
template <class State, class Begin, class Apply>
Tween DriveWith(TweenManager& tweens, GameObject& object, double duration, Begin begin,
                Apply apply) {
  // Both callbacks hold this one State. It has only its default values until `begin` fills it, so
  // `apply` relies on `begin` having run first.
  auto state = std::make_shared<State>();
  GameObject* o = &object;
  return tweens
      .Animate(
          [o, state, begin] { begin(*o, *state); },
          [o, state, apply](float progress, float eased) { apply(*o, *state, progress, eased); },
          duration)
      .Link(o);
}

// The field is given as a function, not an address, so it is looked up afresh at each access and a
// removed component shows up as null. Only w is written, which leaves red, green and blue free for
// other code to change meanwhile.
Tween FadeAlpha(TweenManager& tweens, GameObject& object, float alpha, double duration,
                Color* (*field)(GameObject&)) {
  return Drive(
      tweens, object, alpha, duration,
      [field](GameObject& o) {
        const Color* c = field(o);
        return c ? c->w : 0.0f;
      },
      [field](GameObject& o, const float& a) {
        if (Color* c = field(o)) c->w = a;
      });
}

Tween ColorTo(TweenManager& tweens, GameObject& object, Color color, double duration,
              Color* (*field)(GameObject&)) {
  return Drive(
      tweens, object, color, duration,
      [field](GameObject& o) {
        const Color* c = field(o);
        return c ? *c : Color{};
      },
      [field](GameObject& o, const Color& v) {
        if (Color* c = field(o)) *c = v;
      });
}

// These accessors return the address of a colour inside a component, or null without the
// component, as FadeAlpha and ColorTo expect.
Color* ImageColor(GameObject& o) { return o.image ? &o.image->color : nullptr; }
Color* SpriteColor(GameObject& o) { return o.sprite ? &o.sprite->color : nullptr; }
Color* MeshColor(GameObject& o) { return o.mesh ? &o.mesh->color : nullptr; }
Color* TextColor(GameObject& o) { return o.text ? &o.text->color : nullptr; }
Color* CameraBackground(GameObject& o) { return o.camera ? &o.camera->background : nullptr; }

// The result is p1 at t = 0 and p2 at t = 1. p0 and p3 only shape the slopes there, (p2 - p0) / 2
// and (p3 - p1) / 2, so neighbouring segments join without a kink.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// A Catmull-Rom curve through its points, with a table of arc lengths so that a fraction of
// the way is a fraction of the distance, not of the segments.
struct Path {
  static constexpr int kSamples = 16;  // per segment
  std::vector<Vec3> points;
  // Starts at 0, never decreases, and gains kSamples entries per segment: three points give 33.
  std::vector<float> lengths;  // distance along the curve at each sample

  // Needs segment + 1 to be a valid index. An end point stands in for the neighbour it lacks: p0
  // equals p1 in the first segment, and p3 equals p2 in the last.
  Vec3 At(size_t segment, float t) const {
    const size_t last = points.size() - 1;
    const Vec3 p0 = points[segment == 0 ? 0 : segment - 1];
    const Vec3 p3 = points[std::min(segment + 2, last)];
    return CatmullRom(p0, points[segment], points[segment + 1], p3, t);
  }

  void Build() {
    // Needs at least one point; a single one leaves the table as {0}. Distances are sums of
    // straight chords between samples, so they approximate the curve's length.
    lengths.assign(1, 0.0f);
    Vec3 prev = points.front();
    for (size_t s = 0; s + 1 < points.size(); ++s) {
      for (int k = 1; k <= kSamples; ++k) {
        const Vec3 p = At(s, static_cast<float>(k) / kSamples);
        lengths.push_back(lengths.back() + glm::length(p - prev));
        prev = p;
      }
    }
  }

  Vec3 AtFraction(float u) const {
    // A single point, a finished tween and a path without length all give the last point. This
    // also keeps a one-entry table away from the size() - 2 below, which would wrap round.
    if (points.size() < 2 || u >= 1 || lengths.back() <= 0) return points.back();
    const float d = std::max(0.0f, u) * lengths.back();
    const size_t last = lengths.size() - 2;
    // upper_bound finds the first length beyond d, so the entry before it is the sample at or
    // before d. The cap keeps j + 1 inside the table if d reaches the total.
    const size_t j = std::min<size_t>(
        std::upper_bound(lengths.begin(), lengths.end(), d) - lengths.begin() - 1, last);
    const float gap = lengths[j + 1] - lengths[j];
    // The gap can be zero only when the cap applied and the last samples coincide.
    const float f = gap > 0 ? (d - lengths[j]) / gap : 0.0f;
    // j holds both segment and sample: j = 37 with f = 0.5 is segment 2 at t = 5.5 / 16, about
    // 0.34.
    return At(j / kSamples, (static_cast<float>(j % kSamples) + f) / kSamples);
  }
};

// Equal slices of a sphere's height have equal area, so an even draw of z and of the angle round
// it favours no direction. The order of the two draws is part of what a seeded run replays.
Vec3 RandomDirection(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float a = random.Range(0.0f, kTwoPi);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// `v` turned by a random angle up to `maxDegrees` about a random axis across it.
Vec3 Deviate(Vec3 v, float maxDegrees, Random& random) {
  // The cross product is at right angles to `v`, so the whole turn shows as the angle between `v`
  // and the result.
  Vec3 axis = glm::cross(v, RandomDirection(random));
  // A random direction nearly parallel to `v` leaves no usable axis. The x axis then replaces it,
  // or y when a unit `v` lies close to x.
  if (glm::length(axis) < 1e-4f)
    axis = glm::cross(v, std::abs(v.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
  const float angle = glm::radians(random.Range(0.0f, maxDegrees));
  return glm::angleAxis(angle, glm::normalize(axis)) * v;
}

}  // namespace

Tween MoveTo(TweenManager& tweens, GameObject& object, Vec3 localTarget, double duration) {
  return Drive(
      tweens, object, localTarget, duration, [](GameObject& o) { return o.transform.position; },
      [](GameObject& o, const Vec3& v) { o.transform.position = v; });
}

// Writes one coordinate alone, so tweens on different axes can run on the same object together.
Tween MoveXTo(TweenManager& tweens, GameObject& object, float x, double duration) {
  return Drive(
      tweens, object, x, duration, [](GameObject& o) { return o.transform.position.x; },
      [](GameObject& o, const float& v) { o.transform.position.x = v; });
}

Tween MoveYTo(TweenManager& tweens, GameObject& object, float y, double duration) {
  return Drive(
      tweens, object, y, duration, [](GameObject& o) { return o.transform.position.y; },
      [](GameObject& o, const float& v) { o.transform.position.y = v; });
}

Tween MoveZTo(TweenManager& tweens, GameObject& object, float z, double duration) {
  return Drive(
      tweens, object, z, duration, [](GameObject& o) { return o.transform.position.z; },
      [](GameObject& o, const float& v) { o.transform.position.z = v; });
}

Tween RotateTo(TweenManager& tweens, GameObject& object, Vec3 eulerTarget, double duration,
               RotateMode mode) {
  if (mode == RotateMode::Literal) {
    return Drive(
        tweens, object, eulerTarget, duration, [](GameObject& o) { return o.transform.euler; },
        [](GameObject& o, const Vec3& v) { o.transform.euler = v; });
  }
  struct Turn {
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
  };
  // The end depends on the angles at the start, so it cannot be given to Drive as a fixed value at
  // the call.
  return DriveWith<Turn>(
      tweens, object, duration,
      [eulerTarget](GameObject& o, Turn& turn) {
        turn.from = o.transform.euler;
        // `to` is not wrapped: from 30 to a target of 300 the delta is -90, so the stored angle
        // ends at -60, not 300.
        turn.to = turn.from + Vec3(DeltaAngle(turn.from.x, eulerTarget.x),
                                   DeltaAngle(turn.from.y, eulerTarget.y),
                                   DeltaAngle(turn.from.z, eulerTarget.z));
      },
      [](GameObject& o, Turn& turn, float, float e) {
        o.transform.euler = turn.from * (1 - e) + turn.to * e;
      });
}

Tween ScaleTo(TweenManager& tweens, GameObject& object, Vec3 target, double duration) {
  return Drive(
      tweens, object, target, duration, [](GameObject& o) { return o.transform.scale; },
      [](GameObject& o, const Vec3& v) { o.transform.scale = v; });
}

Tween FieldOfViewTo(TweenManager& tweens, GameObject& camera, float fieldOfView, double duration) {
  if (!camera.camera) return {};
  return Drive(
      tweens, camera, fieldOfView, duration,
      [](GameObject& o) { return o.camera ? o.camera->fieldOfView : 0.0f; },
      [](GameObject& o, const float& v) {
        if (o.camera) o.camera->fieldOfView = v;
      });
}

Tween CameraBackgroundTo(TweenManager& tweens, GameObject& camera, Color color, double duration) {
  if (!camera.camera) return {};
  return ColorTo(tweens, camera, color, duration, CameraBackground);
}

Tween ImageColorTo(TweenManager& tweens, GameObject& object, Color color, double duration) {
  if (!object.image) return {};
  return ColorTo(tweens, object, color, duration, ImageColor);
}

Tween ImageFadeTo(TweenManager& tweens, GameObject& object, float alpha, double duration) {
  if (!object.image) return {};
  return FadeAlpha(tweens, object, alpha, duration, ImageColor);
}

Tween SpriteColorTo(TweenManager& tweens, GameObject& object, Color color, double duration) {
  if (!object.sprite) return {};
  return ColorTo(tweens, object, color, duration, SpriteColor);
}

Tween SpriteFadeTo(TweenManager& tweens, GameObject& object, float alpha, double duration) {
  if (!object.sprite) return {};
  return FadeAlpha(tweens, object, alpha, duration, SpriteColor);
}

Tween MeshColorTo(TweenManager& tweens, GameObject& object, Color color, double duration) {
  if (!object.mesh) return {};
  return ColorTo(tweens, object, color, duration, MeshColor);
}

Tween TextColorTo(TweenManager& tweens, GameObject& object, Color color, double duration) {
  if (!object.text) return {};
  return ColorTo(tweens, object, color, duration, TextColor);
}

Tween GroupFadeTo(TweenManager& tweens, GameObject& object, float alpha, double duration) {
  if (!object.group) return {};
  return Drive(
      tweens, object, alpha, duration,
      [](GameObject& o) { return o.group ? o.group->alpha : 0.0f; },
      [](GameObject& o, const float& v) {
        if (o.group) o.group->alpha = v;
      });
}

Tween AudioVolumeTo(TweenManager& tweens, GameObject& object, float volume, double duration) {
  if (!object.audio) return {};
  return Drive(
      tweens, object, volume, duration,
      [](GameObject& o) { return o.audio ? o.audio->volume : 0.0f; },
      [](GameObject& o, const float& v) {
        if (o.audio) o.audio->volume = v;
      });
}

Tween PathTo(TweenManager& tweens, GameObject& object, std::vector<Vec3> localWaypoints,
             double duration) {
  return DriveWith<Path>(
      tweens, object, duration,
      [waypoints = std::move(localWaypoints)](GameObject& o, Path& path) {
        // The position is read when the tween starts, so the path begins wherever the object is by
        // then. assign drops any points from an earlier start.
        path.points.assign(1, o.transform.position);
        path.points.insert(path.points.end(), waypoints.begin(), waypoints.end());
        // Must come after the last change to the points, since the length table is measured from
        // them.
        path.Build();
      },
      [](GameObject& o, Path& path, float, float e) { o.transform.position = path.AtFraction(e); });
}

Tween JumpTo(TweenManager& tweens, GameObject& object, Vec3 end, float jumpPower, int numJumps,
             double duration) {
  // Zero or fewer hops leave the plain move to `end`, as the lift below is then zero.
  const int jumps = std::max(0, numJumps);
  return DriveWith<Vec3>(
      tweens, object, duration, [](GameObject& o, Vec3& from) { from = o.transform.position; },
      [end, jumpPower, jumps](GameObject& o, Vec3& from, float progress, float e) {
        Vec3 p = from * (1 - e) + end * e;
        // The hops share the time evenly; the ease shapes only the travel.
        const float hops = progress * static_cast<float>(jumps);
        // The fraction is the place inside the current hop: 3 hops at progress 0.5 give hops = 1.5
        // and within = 0.5, the top of the second.
        const float within = progress >= 1 ? 0.0f : hops - std::floor(hops);
        // 4w(1 - w) is 0 at take-off and landing and 1 halfway, so jumpPower is the peak height
        // above the straight line.
        p.y += jumpPower * 4 * within * (1 - within);
        o.transform.position = p;
      });
}

Tween PunchRotation(TweenManager& tweens, GameObject& object, Vec3 punch, double duration,
                    int vibrato, float elasticity) {
  const float swings = static_cast<float>(std::max(1, vibrato));
  return DriveWith<Vec3>(
      tweens, object, duration, [](GameObject& o, Vec3& from) { from = o.transform.euler; },
      [punch, swings, elasticity](GameObject& o, Vec3& from, float, float e) {
        // An ease that overshoots 1 would make the fading factor 1 - u negative and swing the
        // wrong way.
        const float u = std::clamp(e, 0.0f, 1.0f);
        if (u >= 1) {
          o.transform.euler = from;
          return;
        }
        float s = std::sin(u * swings * kTwoPi);
        // Negative values lie on the far side of the start angles, so elasticity scales that half
        // alone.
        if (s < 0) s *= elasticity;
        // With one swing and a punch of 10, u = 0.25 gives a sine of 1 and an offset of 7.5
        // degrees; the fade keeps even the first peak below the full punch.
        o.transform.euler = from + punch * (s * (1 - u));
      });
}

Tween ShakePosition(TweenManager& tweens, GameObject& object, double duration, float strength,
                    int vibrato, float randomness) {
  // The jolts are drawn now, in call order, so that a seeded run replays them exactly.
  const int jolts = std::max(1, vibrato);
  const float spread = std::clamp(randomness, 0.0f, 180.0f);
  Random& random = tweens.random();
  // The first and last keys stay zero, so the shake leaves from the start position and comes back
  // to it. Ten jolts make 12 keys.
  std::vector<Vec3> keys(static_cast<size_t>(jolts) + 2, Vec3(0, 0, 0));
  Vec3 dir = RandomDirection(random);
  for (int k = 1; k <= jolts; ++k) {
    // Later jolts head back across the start: a spread of 0 keeps them all on one line.
    if (k > 1) dir = Deviate(-dir, spread, random);
    // Four jolts fade to 0.8, 0.6, 0.4 and 0.2 of the strength.
    const float fade = 1 - static_cast<float>(k) / static_cast<float>(jolts + 1);
    keys[static_cast<size_t>(k)] = dir * (strength * fade);
  }
  struct Shake {
    Vec3 from{0, 0, 0};
  };
  return DriveWith<Shake>(
      tweens, object, duration, [](GameObject& o, Shake& s) { s.from = o.transform.position; },
      [keys = std::move(keys)](GameObject& o, Shake& s, float, float e) {
        // Easing below 0 would give a negative x, which cannot become an index.
        const float u = std::clamp(e, 0.0f, 1.0f);
        if (u >= 1) {
          o.transform.position = s.from;
          return;
        }
        // With 12 keys, u = 0.5 gives x = 5.5, halfway between keys 5 and 6.
        const float x = u * static_cast<float>(keys.size() - 1);
        // The cap keeps k + 1 valid if rounding lifts x to the last index while u is just under 1.
        const size_t k = std::min(static_cast<size_t>(x), keys.size() - 2);
        const float f = x - static_cast<float>(k);
        o.transform.position = s.from + keys[k] * (1 - f) + keys[k + 1] * f;
      });
}

}  // namespace paw
