// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/dispatcher.h"
#include "platform/game_object.h"
#include "platform/object_ref.h"

namespace paw {
namespace detail {

namespace {

// Fixed frames sum to a step's end only up to rounding: this close counts as reached.
constexpr double kEpsilon = 1e-6;
constexpr double kForever = std::numeric_limits<double>::infinity();

// Runs a copy, so that a callback may replace or clear itself while it runs.
void Run(const std::function<void()>& fn) {
  if (!fn) return;
  auto copy = fn;
  copy();
}

}  // namespace

enum class Life { Alive, Completed, Killed };

// One tween of the tree the manager owns: a value, a call, a wait or a sequence of steps.
// Its time runs from 0 (its start, after the delay) to Span() (the end of its last loop);
// a sequence moves its steps forwards and, when it plays backwards, backwards.
struct TweenNode {
  virtual ~TweenNode() = default;

  Ease ease = kDefaultEase;
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  // Run once when it stops being alive, however it ends (the input holds it keeps).
  std::vector<std::function<void()>> onEnded;
  // Its own links and, for a sequence, those of every step below it.
  std::vector<ObjectRef> links;

  TweenNode* parent = nullptr;  // the sequence driving it, if any
  Life life = Life::Alive;

  double clock = 0;  // top level: seconds advanced, delay included
  double pos = 0;    // seconds since its start, over all loops
  int loop = 0;
  bool begun = false;  // start values captured
  bool atEnd = false;  // its end state is applied
  bool fresh = false;  // at its start with a state to (re)apply even without progress

  // One loop in seconds.
  virtual double LoopDuration() const = 0;
  virtual bool Nestable() const { return true; }
  // Captures the start values.
  virtual void Begin() {}
  // Applies the state `local` seconds (linear progress u) into a loop, mirrored on the
  // backward loops of a yoyo.
  virtual void Render(double local, double u, bool mirrored, bool silent) = 0;
  // A restart loop begins (forwards) or the previous one is re-entered at its end (backwards).
  virtual void JumpToLoopStart() {}
  virtual void JumpToLoopEnd() {}
  // What the tween itself does at its end (a call's function).
  virtual void Act() {}
  virtual void MarkEnded(Life how) {
    life = how;
    RunEnded();
  }
  void RunEnded() {
    auto ended = std::move(onEnded);
    onEnded.clear();
    for (auto& fn : ended) fn();
  }
  virtual void AdvanceTop(double dt);
  virtual void CompleteNow();

  bool alive() const { return life == Life::Alive; }
  // -1 for endless; a zero-length tween cannot loop forever.
  int LoopCount() const {
    if (loops < 0) return LoopDuration() > kEpsilon ? -1 : 1;
    return std::max(1, loops);
  }
  double Span() const {
    const int count = LoopCount();
    return count < 0 ? kForever : LoopDuration() * count;
  }
  bool Mirrored(int index) const { return loopType == LoopType::Yoyo && index % 2 == 1; }
  int LoopAt(double t) const;

  bool Forward(double t, bool silent);
  void Backward(double t, bool silent);
  void FireEnd(bool silent);
  void Finish();
  bool LinkedObjectDestroyed() const;
  void AddLinks(const std::vector<ObjectRef>& more);
};

int TweenNode::LoopAt(double t) const {
  const int count = LoopCount();
  if (count > 0 && t >= Span()) return count - 1;
  const double k = std::floor((t + kEpsilon) / LoopDuration());
  const double last = count > 0 ? count - 1 : std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(k, 0.0, last));
}

// Moves forwards to `t` seconds since its start; true when this call reached its end.
bool TweenNode::Forward(double t, bool silent) {
  if (!begun) {
    begun = true;
    fresh = true;
    Begin();
    if (!silent) Run(onStart);
    if (!alive()) return false;
  }
  const double span = Span();
  t = std::max(t, pos);
  if (t >= span - kEpsilon) t = span;
  const bool reachesEnd = t == span && !atEnd;
  if (t == pos && !reachesEnd && !fresh) return false;
  fresh = false;

  const double dur = LoopDuration();
  const int count = LoopCount();
  if (dur <= kEpsilon) {
    // Zero length: every loop happens at once.
    for (; loop < count - 1; ++loop) {
      Render(0, 1, Mirrored(loop), silent);
      if (!silent) Run(onStepComplete);
      if (!alive()) return false;
      if (loopType == LoopType::Restart) JumpToLoopStart();
    }
    Render(0, 1, Mirrored(loop), silent);
  } else {
    const int target = LoopAt(t);
    while (loop < target) {
      Render(dur, 1, Mirrored(loop), silent);
      if (!alive()) return false;
      if (!silent) Run(onStepComplete);
      if (!alive()) return false;
      ++loop;
      if (loopType == LoopType::Restart) JumpToLoopStart();
    }
    const double local = t == span ? dur : std::clamp(t - loop * dur, 0.0, dur);
    Render(local, local / dur, Mirrored(loop), silent);
  }
  if (!alive()) return false;
  pos = t;
  if (!silent && onUpdate) onUpdate();
  if (t == span && !atEnd) {
    atEnd = true;
    return true;
  }
  return false;
}

// Moves backwards to `t`: a sequence playing in reverse, or rewinding for its next loop.
void TweenNode::Backward(double t, bool silent) {
  if (!begun) return;
  t = std::clamp(t, 0.0, pos);
  if (t <= kEpsilon) t = 0;
  const double dur = LoopDuration();
  if (dur <= kEpsilon) {
    // Zero length: backwards over its instant is back to its start.
    if (!atEnd) return;
    loop = 0;
    Render(0, 0, false, silent);
  } else {
    if (t == pos) return;
    const int target = LoopAt(t);
    while (loop > target) {
      Render(0, 0, Mirrored(loop), silent);
      --loop;
      if (loopType == LoopType::Restart) JumpToLoopEnd();
    }
    const double local = std::clamp(t - loop * dur, 0.0, dur);
    Render(local, local / dur, Mirrored(loop), silent);
  }
  atEnd = false;
  pos = t;
  fresh = t == 0;
  if (!silent && onUpdate) onUpdate();
}

void TweenNode::FireEnd(bool silent) {
  if (silent) return;
  Act();
  Run(onStepComplete);
  Run(onComplete);
}

// A top-level tween ends: it is no longer active while its completion callbacks run.
void TweenNode::Finish() {
  MarkEnded(Life::Completed);
  FireEnd(false);
}

void TweenNode::AdvanceTop(double dt) {
  clock += dt;
  if (!begun && clock < delay - kEpsilon) return;
  if (Forward(std::max(0.0, clock - delay), false) && alive()) Finish();
}

void TweenNode::CompleteNow() {
  // An endless tween completes at the end of the loop it is in.
  if (loops < 0) loops = loop + 1;
  Forward(Span(), false);
  if (alive()) Finish();
}

bool TweenNode::LinkedObjectDestroyed() const {
  return std::any_of(links.begin(), links.end(), [](const ObjectRef& o) { return !o; });
}

// A sequence dies with the objects of its steps, so links travel up the tree.
void TweenNode::AddLinks(const std::vector<ObjectRef>& more) {
  for (TweenNode* n = this; n; n = n->parent)
    n->links.insert(n->links.end(), more.begin(), more.end());
}

namespace {

template <class T>
struct ValueNode final : TweenNode {
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  T start{};
  T end{};
  double duration = 0;

  double LoopDuration() const override { return duration; }
  void Begin() override {
    if (getter) start = getter();
  }
  void Render(double, double u, bool mirrored, bool) override {
    const float e = EvaluateEase(ease, static_cast<float>(mirrored ? 1 - u : u));
    // Weighted on both ends, so that e = 0 and e = 1 give the exact start and end.
    if (setter) setter(start * (1 - e) + end * e);
  }
};

struct CustomNode final : TweenNode {
  std::function<void()> begin;
  std::function<void(float, float)> apply;
  double duration = 0;

  double LoopDuration() const override { return duration; }
  void Begin() override { Run(begin); }
  void Render(double, double u, bool mirrored, bool) override {
    const float p = static_cast<float>(mirrored ? 1 - u : u);
    if (apply) apply(p, EvaluateEase(ease, p));
  }
};

struct CallNode final : TweenNode {
  std::function<void()> fn;

  double LoopDuration() const override { return 0; }
  void Render(double, double, bool, bool) override {}
  void Act() override { Run(fn); }
};

struct WaitNode final : TweenNode {
  std::function<bool()> condition;

  double LoopDuration() const override { return kForever; }
  bool Nestable() const override { return false; }
  void Render(double, double, bool, bool) override {}
  void AdvanceTop(double dt) override {
    clock += dt;
    if (!begun) {
      if (clock < delay - kEpsilon) return;
      begun = true;
      Run(onStart);
      if (!alive()) return;
    }
    pos = clock - delay;
    if ((!condition || condition()) && alive()) Finish();
  }
  void CompleteNow() override {
    if (!begun) {
      begun = true;
      Run(onStart);
    }
    if (alive()) Finish();
  }
};

struct SequenceNode final : TweenNode {
  struct Step {
    double start;
    double span;
    std::shared_ptr<TweenNode> node;
  };

  // In time order once locked; steps starting together keep their insertion order.
  std::vector<Step> steps;
  // Every step's start and end, sorted: the instants a frame must stop at.
  std::vector<double> boundaries;
  double duration = 0;
  double lastStart = 0;  // the start of the tween inserted last, for Join
  double head = 0;       // the playhead within the current loop
  bool locked = false;

  double LoopDuration() const override { return duration; }

  bool CanAdd(const TweenNode& n) const {
    if (locked || !alive() || !n.alive() || n.parent || n.begun || !n.Nestable()) return false;
    for (const TweenNode* p = this; p; p = p->parent) {
      if (p == &n) return false;
    }
    return true;
  }

  void Add(double time, std::shared_ptr<TweenNode> n) {
    n->parent = this;
    if (n->loops < 0) n->loops = 1;
    if (auto* inner = dynamic_cast<SequenceNode*>(n.get())) inner->Lock();
    const double start = std::max(0.0, time) + n->delay;
    const double span = n->Span();
    AddLinks(n->links);
    steps.push_back({start, span, std::move(n)});
    lastStart = start;
    duration = std::max(duration, start + span);
  }

  void AddCall(double time, std::function<void()> fn) {
    auto call = std::make_shared<CallNode>();
    call->fn = std::move(fn);
    call->parent = this;
    time = std::max(0.0, time);
    steps.push_back({time, 0, std::move(call)});
    duration = std::max(duration, time);
  }

  void Lock() {
    if (locked) return;
    locked = true;
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.start < b.start; });
    boundaries = {0, duration};
    for (const Step& s : steps) {
      boundaries.push_back(s.start);
      boundaries.push_back(s.start + s.span);
    }
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
  }

  void Begin() override { Lock(); }
  void Render(double local, double, bool mirrored, bool silent) override {
    MoveHead(mirrored ? duration - local : local, silent);
  }
  // Restart: every step back to its captured start, latest first so the earliest one wins.
  void JumpToLoopStart() override {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) it->node->Backward(0, true);
    head = 0;
  }
  void JumpToLoopEnd() override { MoveHead(duration, true); }
  void MarkEnded(Life how) override {
    life = how;
    for (Step& s : steps) s.node->MarkEnded(how);
    RunEnded();
  }

  // Stops at every boundary on the way, so that steps crossed within one frame are applied
  // in time order, each to its end.
  void MoveHead(double p, bool silent) {
    if (p >= head) {
      auto it = std::upper_bound(boundaries.begin(), boundaries.end(), head + kEpsilon);
      for (; it != boundaries.end() && *it < p - kEpsilon; ++it) {
        ApplyForward(*it, silent);
        if (!alive()) return;
      }
      ApplyForward(p, silent);
    } else {
      auto it = std::lower_bound(boundaries.begin(), boundaries.end(), head - kEpsilon);
      while (it != boundaries.begin() && *(it - 1) > p + kEpsilon) {
        --it;
        ApplyBackward(*it, silent);
        if (!alive()) return;
      }
      ApplyBackward(p, silent);
    }
    if (alive()) head = p;
  }

  void ApplyForward(double s, bool silent) {
    for (Step& step : steps) {
      if (step.start > s + kEpsilon) break;
      const double local = std::clamp(s - step.start, 0.0, step.span);
      if (step.node->Forward(local, silent)) step.node->FireEnd(silent);
      if (!alive()) return;
    }
  }

  void ApplyBackward(double s, bool silent) {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
      if (s > it->start + it->span + kEpsilon) continue;
      it->node->Backward(std::clamp(s - it->start, 0.0, it->span), silent);
      if (!alive()) return;
    }
  }
};

}  // namespace
}  // namespace detail

using detail::TweenNode;

// ---- Tween ----

std::shared_ptr<TweenNode> Tween::Live() const {
  auto n = node_.lock();
  return n && n->alive() ? n : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto n = Live()) n->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  if (auto n = Live(); n && !n->parent && !n->begun) n->delay = std::max(0.0, seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto n = Live(); n && !n->parent) {
    n->loops = count < 0 ? -1 : std::max(1, count);
    n->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto n = Live()) n->unscaled = unscaled;
  return *this;
}

Tween& Tween::Link(const GameObject* object) {
  if (auto n = Live(); n && object) n->AddLinks({ObjectRef(object)});
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto n = Live()) n->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto n = Live()) n->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto n = Live()) n->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto n = Live()) n->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::HoldInput(InputDispatcher& input, std::string_view owner) {
  auto n = Live();
  if (!n || !n->alive()) return *this;
  input.Hold(owner);
  n->onEnded.push_back([&input, name = std::string(owner)] { input.Release(name); });
  return *this;
}

Tween& Tween::InsertStep(double time, const Tween& step, bool join) {
  auto seq = std::dynamic_pointer_cast<detail::SequenceNode>(Live());
  auto child = step.Live();
  if (!seq || !child || !seq->CanAdd(*child)) return *this;
  if (join) time = seq->lastStart;
  seq->Add(time, std::move(child));
  return *this;
}

Tween& Tween::Append(const Tween& step) {
  auto seq = std::dynamic_pointer_cast<detail::SequenceNode>(Live());
  return seq ? InsertStep(seq->duration, step, false) : *this;
}

Tween& Tween::Join(const Tween& step) { return InsertStep(0, step, true); }

Tween& Tween::Insert(double time, const Tween& step) { return InsertStep(time, step, false); }

Tween& Tween::AppendInterval(double seconds) {
  auto seq = std::dynamic_pointer_cast<detail::SequenceNode>(Live());
  if (seq && !seq->locked) seq->duration += std::max(0.0, seconds);
  return *this;
}

Tween& Tween::PrependInterval(double seconds) {
  auto seq = std::dynamic_pointer_cast<detail::SequenceNode>(Live());
  if (!seq || seq->locked || seconds <= 0) return *this;
  for (auto& s : seq->steps) s.start += seconds;
  seq->lastStart += seconds;
  seq->duration += seconds;
  return *this;
}

Tween& Tween::AppendCallback(std::function<void()> fn) {
  auto seq = std::dynamic_pointer_cast<detail::SequenceNode>(Live());
  if (seq && !seq->locked) seq->AddCall(seq->duration, std::move(fn));
  return *this;
}

Tween& Tween::InsertCallback(double time, std::function<void()> fn) {
  auto seq = std::dynamic_pointer_cast<detail::SequenceNode>(Live());
  if (seq && !seq->locked) seq->AddCall(time, std::move(fn));
  return *this;
}

Tween& Tween::JoinCallback(std::function<void()> fn) {
  auto seq = std::dynamic_pointer_cast<detail::SequenceNode>(Live());
  if (seq && !seq->locked) seq->AddCall(seq->lastStart, std::move(fn));
  return *this;
}

bool Tween::IsActive() const { return Live() != nullptr; }

double Tween::Duration() const {
  auto n = Live();
  return n ? n->LoopDuration() : 0;
}

double Tween::Elapsed() const {
  auto n = Live();
  return n ? n->pos : 0;
}

void Tween::Kill(bool complete) {
  // Held for the call: a completion callback may drop the manager's last reference.
  auto n = Live();
  if (!n || n->parent) return;
  if (complete) {
    n->CompleteNow();
  } else {
    n->MarkEnded(detail::Life::Killed);
  }
}

// ---- TweenManager ----

TweenManager::TweenManager(Random& random) : random_(random) {}

TweenManager::~TweenManager() = default;

Tween TweenManager::Adopt(std::shared_ptr<TweenNode> node) {
  Tween handle(node);
  pending_.push_back(std::move(node));
  return handle;
}

void TweenManager::Update(double dt, double unscaledDt) {
  if (updating_) return;
  updating_ = true;
  // Tweens created since the last pass join it; those created during it wait for the next.
  for (auto& n : pending_) active_.push_back(std::move(n));
  pending_.clear();
  dt = std::max(0.0, dt);
  unscaledDt = std::max(0.0, unscaledDt);
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenNode& n = *active_[i];
    if (!n.alive() || n.parent) continue;
    if (n.LinkedObjectDestroyed()) {
      n.MarkEnded(detail::Life::Killed);
      continue;
    }
    n.AdvanceTop(n.unscaled ? unscaledDt : dt);
  }
  updating_ = false;
  Sweep();
}

template <class T>
Tween TweenManager::To(std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(const T&)>> setter, T end,
                       double duration) {
  auto n = std::make_shared<detail::ValueNode<T>>();
  n->getter = std::move(getter);
  n->setter = std::move(setter);
  n->end = end;
  n->duration = std::max(0.0, duration);
  return Adopt(std::move(n));
}

template Tween TweenManager::To<float>(std::function<float()>, std::function<void(const float&)>,
                                       float, double);
template Tween TweenManager::To<Vec2>(std::function<Vec2()>, std::function<void(const Vec2&)>, Vec2,
                                      double);
template Tween TweenManager::To<Vec3>(std::function<Vec3()>, std::function<void(const Vec3&)>, Vec3,
                                      double);
template Tween TweenManager::To<Vec4>(std::function<Vec4()>, std::function<void(const Vec4&)>, Vec4,
                                      double);

Tween TweenManager::Animate(std::function<void()> begin, std::function<void(float, float)> apply,
                            double duration) {
  auto n = std::make_shared<detail::CustomNode>();
  n->begin = std::move(begin);
  n->apply = std::move(apply);
  n->duration = std::max(0.0, duration);
  return Adopt(std::move(n));
}

Tween TweenManager::Sequence() {
  auto n = std::make_shared<detail::SequenceNode>();
  // Steps carry their own eases; the sequence's clock stays linear.
  n->ease = Ease::Linear;
  return Adopt(std::move(n));
}

Tween TweenManager::DelayedCall(double delay, std::function<void()> fn, bool unscaled) {
  auto n = std::make_shared<detail::CallNode>();
  n->fn = std::move(fn);
  n->delay = std::max(0.0, delay);
  n->unscaled = unscaled;
  return Adopt(std::move(n));
}

Tween TweenManager::WaitUntil(std::function<bool()> condition) {
  auto n = std::make_shared<detail::WaitNode>();
  n->condition = std::move(condition);
  return Adopt(std::move(n));
}

size_t TweenManager::ActiveCount() const {
  size_t count = 0;
  for (const auto* list : {&active_, &pending_}) {
    for (const auto& n : *list) count += n->alive() && !n->parent;
  }
  return count;
}

void TweenManager::KillAll() {
  for (auto* list : {&active_, &pending_}) {
    for (auto& n : *list) {
      if (n->alive() && !n->parent) n->MarkEnded(detail::Life::Killed);
    }
  }
  if (!updating_) Sweep();
}

void TweenManager::KillLinkedTo(const std::vector<const GameObject*>& destroyed) {
  if (destroyed.empty()) return;
  std::vector<const GameObject*> sorted = destroyed;
  std::sort(sorted.begin(), sorted.end());
  for (auto* list : {&active_, &pending_}) {
    for (auto& n : *list) {
      if (!n->alive() || n->parent) continue;
      const bool linked = std::any_of(n->links.begin(), n->links.end(), [&](const ObjectRef& o) {
        const GameObject* object = o.unlessFreed();
        return !object || std::binary_search(sorted.begin(), sorted.end(), object);
      });
      if (linked) n->MarkEnded(detail::Life::Killed);
    }
  }
  if (!updating_) Sweep();
}

void TweenManager::KillAllExcept(
    const std::function<bool(const std::vector<const GameObject*>& links)>& keep) {
  for (auto* list : {&active_, &pending_}) {
    for (auto& n : *list) {
      if (!n->alive() || n->parent) continue;
      // A link already freed counts as dead: the tween is not kept for it.
      std::vector<const GameObject*> links;
      for (const ObjectRef& o : n->links) {
        if (const GameObject* object = o.unlessFreed()) links.push_back(object);
      }
      if (!(keep && keep(links))) n->MarkEnded(detail::Life::Killed);
    }
  }
  if (!updating_) Sweep();
}

// Dead tweens and those now driven by a sequence leave the lists.
void TweenManager::Sweep() {
  const auto gone = [](const std::shared_ptr<TweenNode>& n) { return !n->alive() || n->parent; };
  std::erase_if(active_, gone);
  std::erase_if(pending_, gone);
}

}  // namespace paw
