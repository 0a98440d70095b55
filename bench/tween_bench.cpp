// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/object_tweens.h"
#include "platform/random.h"
#include "platform/tween.h"

namespace paw {
namespace {

// Measures the tween manager under two loads: a steady one, where endless tweens are only
// advanced, and a churning one, where tweens are created and completed in every iteration. Both
// call Update by hand with a fixed step and check ActiveCount, so a load that is not the intended
// one reports an error.
constexpr double kFrame = 1.0 / 60;

// One frame of a busy scene: 1,000 running tweens, all endless so that none ends mid-run.
// 600 floats, 300 object moves (Vec3) and 20 sequences of 5 steps.
void BM_UpdateThousandTweens(benchmark::State& state) {
  Random random(1);
  TweenManager tweens(random);
  std::vector<float> floats(600, 0.0f);
  std::vector<std::unique_ptr<GameObject>> objects;
  for (size_t i = 0; i < floats.size(); ++i) {
    float& f = floats[i];
    // The lambdas hold a reference to the element, so floats must not be resized while these
    // tweens run. Durations spread from 0.5 to 1.099 seconds, so the loops do not all turn round
    // together.
    tweens.To<float>([&f] { return f; }, [&f](const float& v) { f = v; }, 1.0f, 0.5 + 0.001 * i)
        .SetLoops(-1, LoopType::Yoyo);
  }
  objects.reserve(400);
  for (int i = 0; i < 400; ++i)
    objects.push_back(std::make_unique<GameObject>("o" + std::to_string(i)));
  for (int i = 0; i < 300; ++i) {
    MoveTo(tweens, *objects[i], {1, 2, 3}, 0.7 + 0.001 * i).SetLoops(-1, LoopType::Yoyo);
  }
  for (int s = 0; s < 20; ++s) {
    // Objects 300 to 319, so no sequence shares an object with the moves on 0 to 299.
    GameObject& o = *objects[300 + s];
    o.image.emplace();
    Tween seq = tweens.Sequence();
    seq.Append(MoveYTo(tweens, o, 15, 0.4))
        .Join(ImageFadeTo(tweens, o, 1, 0.4))
        .Append(MoveYTo(tweens, o, -55, 0.4))
        .Append(RotateTo(tweens, o, {0, 0, 30}, 0.4))
        .Insert(0.8, ScaleTo(tweens, o, {2, 2, 2}, 0.6))
        .AppendCallback([] {})
        .SetLoops(-1, LoopType::Yoyo);
  }
  tweens.Update(kFrame, kFrame);
  // A sequence counts as one here: 600 + 300 + 20 = 920.
  if (tweens.ActiveCount() != 920) state.SkipWithError("unexpected tween count");
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  // Here the five tweens inside each sequence count instead: 600 + 300 + 20 * 5 = 1,000.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_UpdateThousandTweens);

// Creation and completion churn: each frame starts 100 one-frame tweens and 10 two-step
// sequences, all of which complete and are swept within that frame.
void BM_CreateAndCompleteChurn(benchmark::State& state) {
  Random random(1);
  TweenManager tweens(random);
  std::vector<float> floats(100, 0.0f);
  GameObject object("o");
  int completed = 0;
  for (auto _ : state) {
    for (float& f : floats) {
      tweens.To<float>([&f] { return f; }, [&f](const float& v) { f = v; }, 1.0f, kFrame)
          .OnComplete([&completed] { ++completed; });
    }
    for (int s = 0; s < 10; ++s) {
      // Two halves of a frame add up to one, so the single Update below completes both moves and
      // the sequence.
      tweens.Sequence()
          .Append(MoveTo(tweens, object, {1, 0, 0}, kFrame / 2))
          .Append(MoveTo(tweens, object, {0, 0, 0}, kFrame / 2))
          .OnComplete([&completed] { ++completed; });
    }
    tweens.Update(kFrame, kFrame);
  }
  if (tweens.ActiveCount() != 0) state.SkipWithError("tweens left over");
  benchmark::DoNotOptimize(completed);
  state.SetItemsProcessed(state.iterations() * 110);
}
BENCHMARK(BM_CreateAndCompleteChurn);

}  // namespace
}  // namespace paw
