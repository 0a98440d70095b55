// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tweens: values animated on the frame clock, and timed sequences of them. A TweenManager
// owns every live tween; game code holds cheap `Tween` handles that go quiet once their
// tween has ended. Time is accumulated exactly (in double, with a 1 µs tolerance for
// "reached"), so that fixed 1/60 s frames land on the times a timing table names.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ease.h"
#include "platform/math.h"
#include "platform/random.h"

namespace paw {

class GameObject;
class InputDispatcher;
class TweenManager;

namespace detail {
struct TweenNode;
}  // namespace detail

// How a tween with several loops starts its next loop: from its start again, or backwards.
enum class LoopType { Restart, Yoyo };

// A handle to a tween or a sequence. Copies refer to the same tween; every method of an
// empty handle, or of one whose tween has ended, does nothing.
class Tween {
 public:
  Tween() = default;

  // Settings; timing settings are fixed once the tween starts or joins a sequence.
  Tween& SetEase(Ease ease);
  // Seconds before it starts; inside a sequence it shifts the step's start.
  Tween& SetDelay(double seconds);
  // `count` loops (-1: endless; an endless tween inside a sequence plays once).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Runs on unscaled time (it keeps going while the game's time scale is 0).
  Tween& SetUnscaled(bool unscaled);
  // The tween dies with `object`; several objects may be linked.
  Tween& Link(const GameObject* object);

  // Callbacks: once when it starts after its delay; after each application of its values;
  // at the end of each loop; after the last loop.
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  // Holds `input` under `owner` from now until the tween ends, however it ends: completed,
  // killed, or stopped with an object it is linked to (a step: until its sequence ends).
  // The release comes before the completion callbacks. Holds of different owners nest; one
  // owner's hold ends with the first tween holding under it that ends.
  Tween& HoldInput(InputDispatcher& input, std::string_view owner);

  // Building a sequence (ignored on other tweens and once the sequence has started). A
  // tween put into a sequence leaves the manager's list and is driven by the sequence.
  // Append: after everything so far; Join: with the step inserted last; Insert: at `time`.
  Tween& Append(const Tween& step);
  Tween& Join(const Tween& step);
  Tween& Insert(double time, const Tween& step);
  Tween& AppendInterval(double seconds);
  // Shifts every step so far later by `seconds`.
  Tween& PrependInterval(double seconds);
  Tween& AppendCallback(std::function<void()> fn);
  Tween& InsertCallback(double time, std::function<void()> fn);
  Tween& JoinCallback(std::function<void()> fn);

  // Alive: not killed and not completed (a step of a sequence lives as long as the sequence).
  bool IsActive() const;
  // One loop in seconds, without the delay.
  double Duration() const;
  // Seconds played since it started, over all loops, without the delay.
  double Elapsed() const;

  // Stops it. complete = true first jumps to the end, applying the remaining steps and
  // running the completion callbacks; false leaves every value where it is and runs none.
  // Steps of a sequence are controlled through their sequence.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

 private:
  friend class TweenManager;
  explicit Tween(std::weak_ptr<detail::TweenNode> node) : node_(std::move(node)) {}
  Tween& InsertStep(double time, const Tween& step, bool join);
  std::shared_ptr<detail::TweenNode> Live() const;

  std::weak_ptr<detail::TweenNode> node_;
};

// Owns and advances every live tween of the game.
class TweenManager {
 public:
  // `random` drives the shakes.
  explicit TweenManager(Random& random);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every playing top-level tween once; tweens created during the pass wait for the
  // next frame. Unscaled tweens use `unscaledDt`.
  void Update(double dt, double unscaledDt);

  // A value from its current value (read when the tween starts) to `end`. T is float, Vec2,
  // Vec3 or Vec4 (Color).
  template <class T>
  Tween To(std::type_identity_t<std::function<T()>> getter,
           std::type_identity_t<std::function<void(const T&)>> setter, T end, double duration);

  // A tween of any state: `begin` runs when it starts (to capture start values) and
  // `apply(progress, eased)` for linear progress in [0, 1] and its eased value.
  Tween Animate(std::function<void()> begin, std::function<void(float, float)> apply,
                double duration);

  // An empty sequence to fill with steps.
  Tween Sequence();

  // Runs `fn` after `delay` seconds.
  Tween DelayedCall(double delay, std::function<void()> fn, bool unscaled = false);

  // Completes the first frame `condition` is true; polled once per frame, never nested.
  Tween WaitUntil(std::function<bool()> condition);

  // Live top-level tweens (a sequence counts once).
  size_t ActiveCount() const;
  // Kills every tween without completing it.
  void KillAll();
  // Kills, without completing, every tween linked to one of `destroyed` and every sequence
  // holding such a tween. The engine calls it before it frees destroyed objects.
  void KillLinkedTo(const std::vector<const GameObject*>& destroyed);
  // Kills, without completing, every top-level tween whose links `keep` does not accept
  // (a scene unload keeps only what is linked to objects kept across loads).
  void KillAllExcept(const std::function<bool(const std::vector<const GameObject*>& links)>& keep);

  Random& random() const { return random_; }

 private:
  Tween Adopt(std::shared_ptr<detail::TweenNode> node);
  void Sweep();

  Random& random_;
  // Tweens playing this frame, and those created since the pass began.
  std::vector<std::shared_ptr<detail::TweenNode>> active_;
  std::vector<std::shared_ptr<detail::TweenNode>> pending_;
  bool updating_ = false;
};

}  // namespace paw
