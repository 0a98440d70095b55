// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dispatcher.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace paw {
namespace {

// Drives the tween manager by hand in fixed steps of a sixtieth of a second and compares the
// animated variables, callback frames and active counts with values worked out from the timing.
// Tests build tweens through the fixture, arrange them into sequences, advance whole frames and
// look at the result. Plain local variables stand in for animated properties, and the tweens write
// to them by reference. Later tests cover stopping, loops, the scaled and unscaled clocks, polling
// waits, links to game objects and input held while a sequence runs.
constexpr double kFrame = 1.0 / 60;

// The value a tween from `a` to `b` shows at linear progress `u`.
float At(float a, float b, Ease ease, double u) {
  const float e = EvaluateEase(ease, static_cast<float>(u));
  // Weighting both ends gives exactly a at e = 0 and exactly b at e = 1, with no rounding left
  // over from a difference.
  return a * (1 - e) + b * e;
}

// Gives each test its own manager and frame count. The manager outlives the locals of a test body,
// so a tween still running at the end refers to variables that are gone and must not be updated
// again.
class TweenTest : public ::testing::Test {
 protected:
  // A float tween on a plain variable, as a controller's own value would be.
  Tween FloatTo(float& x, float end, double duration, Ease ease = Ease::Linear) {
    // Both lambdas hold x by reference, so x must live as long as the tween is advanced.
    return tweens.To<float>([&x] { return x; }, [&x](const float& v) { x = v; }, end, duration)
        .SetEase(ease);
  }
  // Advances whole frames of the fixed step, counting them.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      tweens.Update(kFrame, kFrame);
      // Counted after the update, so a callback running inside it still sees the old number. That
      // is why callbacks record frame + 1.
      ++frame;
    }
  }

  // Declared before the manager because members are initialised in this order and the manager is
  // built from it.
  Random random{7};
  TweenManager tweens{random};
  int frame = 0;
};

// ---- Timing tables ----

// The swipe hint: set at 0, three out-sine moves of 0.4 s on the same value, and a fade in
// joined to the first move and a fade out from 0.8 s to 1.4 s.
TEST_F(TweenTest, SwipeHintFollowsItsTimingTable) {
  // Neither value belongs to the hint: the callback at 0 must replace them before the first move
  // and the fade capture their starts.
  float y = 99;
  float alpha = 1;
  int completedAt = 0;
  Tween seq = tweens.Sequence();
  seq.InsertCallback(0,
                     [&] {
                       y = -20;
                       alpha = 0;
                     })
      .Append(FloatTo(y, 15, 0.4, Ease::OutSine))
      .Join(FloatTo(alpha, 1, 0.4, Ease::OutQuad))
      .Append(FloatTo(y, -55, 0.4, Ease::OutSine))
      .Append(FloatTo(y, 15, 0.4, Ease::OutSine))
      .Insert(0.8, FloatTo(alpha, 0, 0.6, Ease::OutQuad))
      .OnComplete([&] { completedAt = frame + 1; });
  // The three moves end at 1.2 s, but the fade inserted at 0.8 s lasts 0.6 s and so sets the
  // length.
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.4);

  struct Row {
    int frame;
    float y;
    float alpha;
  };
  // Frame 12 is 0.2 s, half of the first move, where OutQuad gives 1 - 0.5 * 0.5 = 0.75. Frame 60
  // is 1.0 s, half way through the third move and 0.2 s into the fade out.
  const Row table[] = {
      {1, At(-20, 15, Ease::OutSine, 1.0 / 24), At(0, 1, Ease::OutQuad, 1.0 / 24)},
      {12, At(-20, 15, Ease::OutSine, 0.5), 0.75f},
      {24, 15, 1},
      {36, At(15, -55, Ease::OutSine, 0.5), 1},
      {48, -55, 1},
      {60, At(-55, 15, Ease::OutSine, 0.5), At(1, 0, Ease::OutQuad, 0.2 / 0.6)},
      {72, 15, At(1, 0, Ease::OutQuad, 0.4 / 0.6)},
      {83, 15, At(1, 0, Ease::OutQuad, (83.0 / 60 - 0.8) / 0.6)},
      {84, 15, 0},
  };
  for (const Row& row : table) {
    // Rows name absolute frames, so only the difference from the current frame is played.
    Frames(row.frame - frame);
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    EXPECT_FLOAT_EQ(y, row.y);
    EXPECT_FLOAT_EQ(alpha, row.alpha);
    EXPECT_EQ(seq.IsActive(), row.frame < 84);
  }
  EXPECT_EQ(completedAt, 84);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Fixed frames complete a tween on the frame its duration names, never one early or late.
TEST_F(TweenTest, FixedFramesCompleteOnTheNamedFrame) {
  for (const double duration : {0.2, 0.4, 0.8, 1.0, 1.4, 2.6, 4.6, 18.5, 20.6}) {
    float x = 0;
    int doneAt = 0;
    frame = 0;
    // The returned handle is dropped at once; the manager keeps the tween running without it.
    FloatTo(x, 1, duration).OnComplete([&] { doneAt = frame + 1; });
    // Adding a half rounds to the nearest frame, so a product just under a whole number is not cut
    // down by the cast: 1.4 s must give 84, not 83.
    const int expected = static_cast<int>(duration * 60 + 0.5);
    Frames(expected - 1);
    SCOPED_TRACE(duration);
    EXPECT_EQ(doneAt, 0);
    EXPECT_LT(x, 1);
    Frames(1);
    EXPECT_EQ(doneAt, expected);
    EXPECT_EQ(x, 1.0f);
  }
}

TEST_F(TweenTest, JoinStartsWithTheDelayedStartOfTheLastStep) {
  float a = 0;
  float b = 0;
  float c = 0;
  Tween seq = tweens.Sequence();
  // The second step is appended at 1.0 s but its delay moves its start to 1.5 s, and the joined
  // one starts there too. At frame 105, or 1.75 s, they are a quarter and a half done.
  seq.Append(FloatTo(a, 1, 1.0)).Append(FloatTo(b, 1, 1.0).SetDelay(0.5)).Join(FloatTo(c, 1, 0.5));
  EXPECT_DOUBLE_EQ(seq.Duration(), 2.5);

  struct Row {
    int frame;
    float a, b, c;
  };
  const Row table[] = {
      {30, 0.5f, 0, 0},      {60, 1, 0, 0},     {90, 1, 0, 0},
      {105, 1, 0.25f, 0.5f}, {120, 1, 0.5f, 1}, {150, 1, 1, 1},
  };
  for (const Row& row : table) {
    Frames(row.frame - frame);
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    EXPECT_FLOAT_EQ(a, row.a);
    EXPECT_FLOAT_EQ(b, row.b);
    EXPECT_FLOAT_EQ(c, row.c);
  }
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, InsertAndIntervalsPlaceStepsInTime) {
  float x = 0;
  int calledAt = 0;
  Tween seq = tweens.Sequence();
  // The step is inserted at 1.0 s and the prepended interval shifts it to 1.5 s, so it ends at 2.0
  // s. The appended interval then puts the callback at 2.5 s, which is frame 150.
  seq.Insert(1.0, FloatTo(x, 1, 0.5)).PrependInterval(0.5).AppendInterval(0.5).AppendCallback([&] {
    calledAt = frame + 1;
  });
  EXPECT_DOUBLE_EQ(seq.Duration(), 2.5);
  Frames(90);
  EXPECT_FLOAT_EQ(x, 0);
  Frames(15);
  EXPECT_FLOAT_EQ(x, 0.5f);
  Frames(15);
  EXPECT_FLOAT_EQ(x, 1);
  Frames(29);
  EXPECT_EQ(calledAt, 0);
  EXPECT_TRUE(seq.IsActive());
  Frames(1);
  EXPECT_EQ(calledAt, 150);
  EXPECT_FALSE(seq.IsActive());
}

// ---- Callbacks and ordering ----

TEST_F(TweenTest, CallbacksRunInTimeThenInsertionOrder) {
  std::vector<std::string> log;
  float x = 0;
  // The label is copied into the callback, since it runs long after this call returned; the log is
  // shared by reference.
  const auto note = [&](std::string what) {
    return [&log, this, what] { log.push_back(what + "@" + std::to_string(frame + 1)); };
  };
  Tween seq = tweens.Sequence();
  // "c" is added third but runs first because its time is earlier. The joined callback takes the
  // start of the last step, 0.5 s, and follows that step's own start.
  seq.InsertCallback(0.5, note("a"))
      .InsertCallback(0.5, note("b"))
      .InsertCallback(0.25, note("c"))
      .Insert(0.5, FloatTo(x, 1, 0.5).OnStart(note("step start")).OnComplete(note("step end")))
      .JoinCallback(note("joined"))
      .OnStart(note("start"))
      .OnComplete(note("complete"));
  Frames(60);
  const std::vector<std::string> expected = {"start@1",     "c@15",          "a@30",
                                             "b@30",        "step start@30", "joined@30",
                                             "step end@60", "complete@60"};
  EXPECT_EQ(log, expected);

  // Many at one time still keep their insertion order.
  std::vector<int> order;
  Tween many = tweens.Sequence();
  for (int i = 0; i < 40; ++i) {
    // Indices divisible by 3 go to 0.25 s and the rest to 0.5 s, so the expected order is 0, 3, 6
    // up to 39, then 1, 2, 4 and so on.
    many.InsertCallback(i % 3 == 0 ? 0.25 : 0.5, [&order, i] { order.push_back(i); });
  }
  Frames(30);
  std::vector<int> expectedOrder;
  for (int i = 0; i < 40; i += 3) expectedOrder.push_back(i);
  for (int i = 0; i < 40; ++i) {
    if (i % 3 != 0) expectedOrder.push_back(i);
  }
  EXPECT_EQ(order, expectedOrder);
}

// A sequence entered exactly on a frame runs what it has at its start on that frame.
TEST_F(TweenTest, CallbacksAtAStartRunOnTheFrameItIsReached) {
  int delayedAt = 0;
  int nestedAt = 0;
  float x = 0;
  Tween delayed = tweens.Sequence();
  // The delay puts time 0 of this sequence at 0.5 s, the same moment the nested one below is
  // reached, so both callbacks belong to frame 30. The appended second keeps the sequences going
  // past that moment.
  delayed.InsertCallback(0, [&] { delayedAt = frame + 1; }).AppendInterval(1).SetDelay(0.5);
  Tween inner = tweens.Sequence();
  inner.InsertCallback(0, [&] { nestedAt = frame + 1; }).AppendInterval(1);
  Tween outer = tweens.Sequence();
  outer.Append(FloatTo(x, 1, 0.5)).Append(inner);
  Frames(30);
  EXPECT_EQ(delayedAt, 30);
  EXPECT_EQ(nestedAt, 30);
}

// One long frame crosses every step: each is applied to its end, in order, so a value
// chained over several steps ends right and a callback between them sees the middle.
TEST_F(TweenTest, OneFrameAcrossManyStepsAppliesEachInOrder) {
  float x = 0;
  std::vector<float> seen;
  int completions = 0;
  Tween seq = tweens.Sequence();
  seq.Append(FloatTo(x, 10, 0.2, Ease::OutQuad))
      .AppendCallback([&] { seen.push_back(x); })
      .Append(FloatTo(x, 20, 0.2, Ease::InBack))
      .AppendCallback([&] { seen.push_back(x); })
      .Append(FloatTo(x, -5, 0.2))
      .InsertCallback(0.1, [&] { seen.push_back(x); })
      .OnComplete([&] {
        seen.push_back(x);
        ++completions;
      });
  // One update of 1.0 s covers the whole 0.6 s. The callback at 0.1 s was added last but is
  // reached first, with OutQuad at half way giving 7.5 of 10.
  tweens.Update(1.0, 1.0);
  // The callback at 0.1 s sees the first move half way, not at its end.
  EXPECT_EQ(seen, (std::vector<float>{7.5f, 10, 20, -5}));
  EXPECT_EQ(completions, 1);
  // The sequence has ended, so a further update must not complete it again.
  tweens.Update(1.0, 1.0);
  EXPECT_EQ(completions, 1);
}

// A step captures its start value when the playhead reaches it, so it sees what a step
// inserted before it at the same time set.
TEST_F(TweenTest, StepStartsFromTheValueSetJustBeforeIt) {
  float x = 0;
  Tween seq = tweens.Sequence();
  seq.InsertCallback(0, [&] { x = 36; }).Insert(0, FloatTo(x, 60, 0.4));
  Frames(12);
  // Half way from 36 to 60. Had the step captured the 0 from before the callback, this would be
  // 30.
  EXPECT_FLOAT_EQ(x, 48);
}

TEST_F(TweenTest, OnStartRunsAfterTheDelayAndCapturesThen) {
  float x = 0;
  int startedAt = 0;
  int completedAt = 0;
  FloatTo(x, 20, 0.5).SetDelay(0.5).OnStart([&] { startedAt = frame + 1; }).OnComplete([&] {
    completedAt = frame + 1;
  });
  Frames(15);
  EXPECT_EQ(startedAt, 0);
  // Written during the delay, so the tween must pick it up as its start at frame 30; half way from
  // 10 to 20 is then 15.
  x = 10;
  Frames(15);
  EXPECT_EQ(startedAt, 30);
  EXPECT_FLOAT_EQ(x, 10);
  Frames(15);
  EXPECT_FLOAT_EQ(x, 15);
  Frames(15);
  EXPECT_EQ(completedAt, 60);
  EXPECT_FLOAT_EQ(x, 20);
}

TEST_F(TweenTest, CompletionOfASequenceComesAfterAllItsSteps) {
  float a = 0;
  float b = 0;
  std::vector<std::string> log;
  Tween seq = tweens.Sequence();
  seq.Append(FloatTo(a, 1, 0.5).OnComplete([&] { log.push_back("a"); }))
      .Join(FloatTo(b, 2, 0.5).OnComplete([&] { log.push_back("b"); }))
      .OnComplete([&] {
        log.push_back("seq");
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(b, 2.0f);
        // The sequence already counts as ended inside its own completion callback.
        EXPECT_FALSE(seq.IsActive());
      });
  Frames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "seq"}));
}

TEST_F(TweenTest, ANewTweenIsAdvancedFromTheNextUpdate) {
  float x = 0;
  // Creating the tween writes nothing; the first update then counts in full, so 0.25 s gives a
  // quarter.
  FloatTo(x, 1, 1.0);
  EXPECT_EQ(x, 0.0f);
  tweens.Update(0.25, 0.25);
  EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(TweenTest, ZeroDurationAppliesItsEndWhenReached) {
  float x = 0;
  int completions = 0;
  FloatTo(x, 5, 0).OnComplete([&] { ++completions; });
  Frames(1);
  EXPECT_EQ(x, 5.0f);
  EXPECT_EQ(completions, 1);

  float y = 0;
  Tween seq = tweens.Sequence();
  // At 0.5 s the first step ends at 1, the zero-length step sets 7 and the last step takes 7 as
  // its start, giving 8 half way to 9.
  seq.Append(FloatTo(y, 1, 0.5)).Append(FloatTo(y, 7, 0)).Append(FloatTo(y, 9, 0.5));
  Frames(30);
  EXPECT_EQ(y, 7.0f);
  Frames(15);
  EXPECT_FLOAT_EQ(y, 8);
}

// ---- Stopping ----

TEST_F(TweenTest, KillLeavesValuesAndRunsNoCompletion) {
  float x = 0;
  float y = 0;
  int completions = 0;
  Tween seq = tweens.Sequence();
  seq.Append(FloatTo(x, 1, 1.0))
      .AppendCallback([&] { ++completions; })
      .Append(FloatTo(y, 1, 1.0))
      .OnComplete([&] { ++completions; });
  // Writes y alone for now, because the sequence reaches its own y step only at 1.0 s. Killed at
  // 0.5 s, it leaves 2.5.
  Tween single = FloatTo(y, 5, 1.0).OnComplete([&] { ++completions; });
  Frames(30);
  seq.Kill();
  single.Kill();
  // Runs well past both planned ends, so a callback that survived the kill would show up.
  Frames(120);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 2.5f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndOnce) {
  float x = 0;
  float y = 0;
  std::vector<std::string> log;
  Tween seq = tweens.Sequence();
  seq.Append(FloatTo(x, 1, 1.0))
      .AppendCallback([&] { log.push_back("middle"); })
      .Append(FloatTo(y, 3, 1.0))
      .OnComplete([&] { log.push_back("complete"); });
  Frames(10);
  // Passing true plays the rest at once: both steps land on their ends and the callback between
  // them still runs before the completion.
  seq.Kill(true);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 3.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"middle", "complete"}));
  Frames(120);
  // Completing an ended sequence changes nothing, so the log keeps its two entries.
  seq.Complete();
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(seq.IsActive());

  // Before its delay: it still starts from its current value and lands on its end.
  float z = 4;
  Tween waiting = FloatTo(z, 8, 1.0).SetDelay(5);
  // The 5 s delay is skipped rather than waited for.
  waiting.Complete();
  EXPECT_EQ(z, 8.0f);
}

TEST_F(TweenTest, CallbackKillingItsOwnSequenceStopsItThere) {
  float x = 0;
  float y = 0;
  int completions = 0;
  Tween seq = tweens.Sequence();
  seq.Append(FloatTo(x, 1, 0.5))
      .AppendCallback([&] { seq.Kill(); })
      .Append(FloatTo(y, 1, 0.5))
      .OnComplete([&] { ++completions; });
  // The update reaches 0.75 s, past the kill at 0.5 s and half way into the second step. That y
  // stays 0 shows the kill takes effect within the same update.
  tweens.Update(0.75, 0.75);
  Frames(60);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbackKillingAnotherSequenceStopsIt) {
  float x = 0;
  float other = 0;
  Tween victim = tweens.Sequence();
  victim.Append(FloatTo(other, 1, 1.0));
  Tween killer = tweens.Sequence();
  // The callback at 0.5 s already gives the sequence that length, so the appended move runs from
  // 0.5 s to 1.5 s and x is at 0.5 after 60 frames.
  killer.InsertCallback(0.5, [&] { victim.Kill(); }).Append(FloatTo(x, 1, 1.0));
  // Created after the killer: killed mid-pass, before its own turn.
  Tween late = tweens.Sequence();
  late.Append(FloatTo(other, -1, 1.0));
  // The killer has not started yet, so it can still take another callback, now that the handle it
  // captures exists.
  killer.InsertCallback(0.25, [&] { late.Kill(); });
  Frames(30);
  // Victim and late both write this variable, so a change over the next 30 frames would betray
  // either one still running.
  const float frozen = other;
  Frames(30);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_FALSE(late.IsActive());
  EXPECT_EQ(other, frozen);
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, TweenCreatedInACallbackWaitsForTheNextUpdate) {
  float x = 0;
  Tween created;
  Tween seq = tweens.Sequence();
  seq.InsertCallback(0.5,
                     [&] {
                       created = FloatTo(x, 1, 1.0);
                       // Created and killed within the same callback, this sequence must never
                       // write x.
                       tweens.Sequence().Append(FloatTo(x, 1, 1.0)).Kill();
                     })
      .AppendInterval(1.0);
  Frames(30);
  EXPECT_TRUE(created.IsActive());
  EXPECT_EQ(x, 0.0f);
  Frames(1);
  // Exactly one frame of progress: the tween skipped the update that created it and took part in
  // the next.
  EXPECT_FLOAT_EQ(x, static_cast<float>(kFrame));
}

TEST_F(TweenTest, KillAllFromACallbackIsSafe) {
  float x = 0;
  int completions = 0;
  for (int i = 0; i < 5; ++i) FloatTo(x, 1, 1.0).OnComplete([&] { ++completions; });
  // The call ends the tweens the manager is in the middle of updating, its own included.
  tweens.DelayedCall(0.1, [&] { tweens.KillAll(); });
  Frames(120);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_EQ(completions, 0);
}

// ---- Loops ----

TEST_F(TweenTest, LoopsOfASingleTween) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    int frames;
    float value;
    int steps;
    bool active;
  };
  // One loop is 30 frames. On the boundary, restart already shows the start of the next loop while
  // yoyo shows the turning point. In the endless case 615 frames are 20 loops and 15 frames, hence
  // 20 steps and a value of 0.5.
  const Case cases[] = {
      {"restart, middle of loop 2", 3, LoopType::Restart, 45, 0.5f, 1, true},
      {"restart, loop boundary", 3, LoopType::Restart, 30, 0, 1, true},
      {"restart, end", 3, LoopType::Restart, 90, 1, 3, false},
      {"yoyo, loop boundary", 2, LoopType::Yoyo, 30, 1, 1, true},
      {"yoyo, going back", 2, LoopType::Yoyo, 45, 0.5f, 1, true},
      {"yoyo, end", 2, LoopType::Yoyo, 60, 0, 2, false},
      {"endless", -1, LoopType::Restart, 615, 0.5f, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float x = 0;
    int steps = 0;
    Tween t = FloatTo(x, 1, 0.5).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    Frames(c.frames);
    EXPECT_FLOAT_EQ(x, c.value);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(t.IsActive(), c.active);
    // Some cases are still active here, and they refer to x and steps, which end with this pass of
    // the loop.
    t.Kill();
  }
}

TEST_F(TweenTest, RestartLoopsReplayASequenceFromItsCapturedStarts) {
  float y = -20;
  int calls = 0;
  Tween seq = tweens.Sequence();
  // The prepended interval moves the steps to 0.2 s and 0.6 s, so a loop lasts 1.0 s. The callback
  // is inserted afterwards and stays at 0, which makes it run at the start of both loops.
  seq.Append(FloatTo(y, 15, 0.4))
      .Append(FloatTo(y, -55, 0.4))
      .PrependInterval(0.2)
      .InsertCallback(0, [&] { ++calls; })
      .SetLoops(2);
  struct Row {
    int frame;
    float y;
    int calls;
  };
  // Loop 2 starts at 1.0 s with the value restored to where the first move began.
  const Row table[] = {{54, -37.5f, 1}, {60, -20, 2}, {66, -20, 2}, {84, -2.5f, 2}, {120, -55, 2}};
  for (const Row& row : table) {
    Frames(row.frame - frame);
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    EXPECT_FLOAT_EQ(y, row.y);
    EXPECT_EQ(calls, row.calls);
  }
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, YoyoPlaysASequenceBackwards) {
  float y = -20;
  float alpha = 0;
  int calls = 0;
  Tween seq = tweens.Sequence();
  // A loop lasts 0.8 s and the callback sits at 0.6 s. It runs in loops 1 and 3 but not when loop
  // 2 passes it backwards at 1.0 s, so the count ends at 2.
  seq.Append(FloatTo(y, 15, 0.4))
      .Append(FloatTo(y, -55, 0.4))
      .Insert(0.2, FloatTo(alpha, 1, 0.4))
      .InsertCallback(0.6, [&] { ++calls; })
      .SetLoops(3, LoopType::Yoyo);
  struct Row {
    int frame;
    float y;
    float alpha;
    int calls;
  };
  // Loop 2 mirrors loop 1: 0.8 s + 0.2 s shows the state of 0.6 s.
  const Row table[] = {
      {36, -20, 1, 1},   {48, -55, 1, 1}, {60, -20, 1, 1},  {72, 15, 0.5f, 1},
      {84, -2.5f, 0, 1}, {96, -20, 0, 1}, {132, -20, 1, 2},
  };
  for (const Row& row : table) {
    Frames(row.frame - frame);
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    EXPECT_FLOAT_EQ(y, row.y);
    EXPECT_FLOAT_EQ(alpha, row.alpha);
    EXPECT_EQ(calls, row.calls);
  }
  // Reaches frame 144, or 2.4 s. The third loop runs forwards again, so the end is the last step's
  // end and not the start.
  Frames(12);
  EXPECT_EQ(y, -55.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, EndlessSequenceKeepsCycling) {
  float x = 0;
  int cycles = 0;
  Tween seq = tweens.Sequence();
  seq.Append(FloatTo(x, 1, 5.0)).Append(FloatTo(x, 2, 5.0)).Append(FloatTo(x, 3, 5.0));
  seq.SetLoops(-1).OnStepComplete([&] { ++cycles; });
  // Four cycles of 15 s and another 2.5 s, which is half of the first step. The value 0.5 also
  // shows that the start went back to 0 and did not stay at 3.
  Frames(60 * 15 * 4 + 150);
  EXPECT_EQ(cycles, 4);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_TRUE(seq.IsActive());
}

TEST_F(TweenTest, NestedSequencePlaysInsideItsParent) {
  float x = 0;
  float y = 0;
  Tween inner = tweens.Sequence();
  inner.Append(FloatTo(y, 1, 0.5)).Append(FloatTo(y, 0, 0.5));
  Tween outer = tweens.Sequence();
  // The inner sequence fills 0.5 s to 1.5 s of the outer one, with y rising to 1 at 1.0 s and
  // falling back to 0 where the outer one turns round.
  outer.Append(FloatTo(x, 1, 0.5)).Append(inner).SetLoops(2, LoopType::Yoyo);
  EXPECT_DOUBLE_EQ(outer.Duration(), 1.5);
  struct Row {
    int frame;
    float x, y;
  };
  // Backwards from 1.5 s: 2.25 s shows 0.75 s, 2.75 s shows 0.25 s.
  const Row table[] = {{60, 1, 1}, {90, 1, 0}, {135, 1, 0.5f}, {150, 1, 0}, {165, 0.5f, 0}};
  for (const Row& row : table) {
    Frames(row.frame - frame);
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    EXPECT_FLOAT_EQ(x, row.x);
    EXPECT_FLOAT_EQ(y, row.y);
  }
  Frames(15);
  EXPECT_EQ(x, 0.0f);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

// The parent plays backwards over a child that restarts: the child's loops are crossed
// without running its callbacks, which run only while time goes forwards.
TEST_F(TweenTest, RestartingChildUnderAYoyoParent) {
  float y = 0;
  int calls = 0;
  Tween inner = tweens.Sequence();
  // The child takes 1.0 s with both loops and its callback ends each of them, so the count reaches
  // 2 at frame 60 and stays there on the way back.
  inner.Append(FloatTo(y, 1, 0.5)).AppendCallback([&] { ++calls; }).SetLoops(2);
  Tween outer = tweens.Sequence();
  outer.Append(inner).AppendInterval(0.5).SetLoops(2, LoopType::Yoyo);
  struct Row {
    int frame;
    float y;
    int calls;
  };
  // Backwards from 1.5 s: 2.25 s shows the child's second loop, 2.75 s its first.
  const Row table[] = {{15, 0.5f, 0},  {45, 0.5f, 1}, {60, 1, 2},     {105, 1, 2},
                       {135, 0.5f, 2}, {150, 0, 2},   {165, 0.5f, 2}, {180, 0, 2}};
  for (const Row& row : table) {
    Frames(row.frame - frame);
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    EXPECT_FLOAT_EQ(y, row.y);
    EXPECT_EQ(calls, row.calls);
  }
  EXPECT_FALSE(outer.IsActive());
}

// ---- Clocks and waits ----

TEST_F(TweenTest, DelayedCallFollowsItsClock) {
  struct Case {
    const char* name;
    bool unscaled;
    double dt;
    double unscaledDt;
    int firesAt;  // 0: never within 120 frames
  };
  // At half speed a frame adds 1/120 s of scaled time, so the one second is reached on frame 120.
  const Case cases[] = {
      {"scaled", false, kFrame, kFrame, 60},
      {"scaled, game paused", false, 0, kFrame, 0},
      {"unscaled, game paused", true, 0, kFrame, 60},
      {"scaled, half speed", false, kFrame / 2, kFrame, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int firedAt = 0;
    // Captured by reference and used as the loop counter below, so the callback records the frame
    // it fires in.
    int f = 0;
    tweens.DelayedCall(
        1.0, [&] { firedAt = f; }, c.unscaled);
    for (f = 1; f <= 120; ++f) tweens.Update(c.dt, c.unscaledDt);
    EXPECT_EQ(firedAt, c.firesAt);
    // In the paused case the call is still waiting and refers to locals of this pass, so it must
    // go before the next case.
    tweens.KillAll();
  }
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameIsPaused) {
  float x = 0;
  FloatTo(x, 1, 1.0).SetUnscaled(true);
  // The scaled clock stands still, so the progress can only come from the second argument.
  for (int i = 0; i < 30; ++i) tweens.Update(0, kFrame);
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, WaitUntilCompletesTheFirstUpdateItsConditionHolds) {
  int polls = 0;
  bool open = false;
  int doneAt = 0;
  Tween wait = tweens
                   .WaitUntil([&] {
                     ++polls;
                     return open;
                   })
                   .OnComplete([&] { doneAt = frame + 1; });
  Frames(4);
  // The condition is asked once per update, including those where it does not hold.
  EXPECT_EQ(polls, 4);
  open = true;
  Frames(1);
  EXPECT_EQ(doneAt, 5);
  EXPECT_FALSE(wait.IsActive());
  Frames(3);
  // The fifth poll ended the wait, and further updates do not ask again.
  EXPECT_EQ(polls, 5);
}

TEST_F(TweenTest, WaitUntilStaysTopLevelAndStartsPollingNextFrame) {
  int polls = 0;
  Tween seq = tweens.Sequence();
  Tween wait = tweens.WaitUntil([&] {
    ++polls;
    return false;
  });
  // The sequence does not take the wait: its length stays 0 and the wait goes on polling by
  // itself.
  seq.Append(wait);
  EXPECT_DOUBLE_EQ(seq.Duration(), 0);
  Frames(2);
  EXPECT_EQ(polls, 2);
  EXPECT_TRUE(wait.IsActive());

  int innerPolls = 0;
  // The call fires in the next update, but the wait it creates is first polled in the one after.
  tweens.DelayedCall(0, [&] { tweens.WaitUntil([&] { return ++innerPolls > 0; }); });
  Frames(1);
  EXPECT_EQ(innerPolls, 0);
  Frames(1);
  EXPECT_EQ(innerPolls, 1);
}

// ---- Handles and links ----

TEST_F(TweenTest, EmptyAndEndedHandlesDoNothing) {
  Tween empty;
  float x = 0;
  // An empty handle accepts the whole chain without effect. The step passed to Append is not taken
  // over and stays an ordinary tween of the manager.
  empty.SetEase(Ease::InBack).SetDelay(1).SetLoops(3).Append(FloatTo(x, 1, 1.0)).Kill(true);
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(empty.Duration(), 0);

  Tween done = FloatTo(x, 2, 0.1);
  Frames(6);
  EXPECT_FALSE(done.IsActive());
  done.SetLoops(5).Complete();
  EXPECT_EQ(done.Elapsed(), 0);
  EXPECT_EQ(tweens.ActiveCount(), 1u);  // the step the empty handle refused
}

TEST_F(TweenTest, ASequenceRefusesStepsItCannotTake) {
  float x = 0;
  Tween step = FloatTo(x, 1, 1.0);
  Tween first = tweens.Sequence();
  Tween second = tweens.Sequence();
  first.Append(step);
  // Refused steps leave a sequence's length as it was, so the second one is still 0 long when the
  // first takes it in.
  second.Append(step);    // already in a sequence
  second.Append(second);  // itself
  first.Append(second);
  second.Append(first);  // nested now, so closed to new steps
  EXPECT_DOUBLE_EQ(first.Duration(), 1.0);
  EXPECT_DOUBLE_EQ(second.Duration(), 0);
  // Only the first sequence counts, because nested tweens are not counted apart from their parent.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  Frames(1);
  Tween late = FloatTo(x, 5, 1.0);
  // A started sequence is closed. The refused tween keeps running at the top level, which raises
  // the count to 2.
  first.Append(late);  // after the sequence started
  EXPECT_DOUBLE_EQ(first.Duration(), 1.0);
  EXPECT_TRUE(late.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 2u);
}

TEST_F(TweenTest, KillLinkedToKillsLinkedTweensAndTheirSequences) {
  GameObject a("a");
  GameObject b("b");
  float x = 0;
  float y = 0;
  float z = 0;
  int completions = 0;
  Tween onA = FloatTo(x, 1, 1.0).Link(&a).OnComplete([&] { ++completions; });
  Tween seq = tweens.Sequence();
  // Only the second step is linked, and it has not begun at the kill. The whole sequence must
  // still stop, leaving y at the 0.5 of its unlinked first step.
  seq.Append(FloatTo(y, 1, 1.0)).Append(FloatTo(y, 2, 1.0).Link(&a));
  Tween onB = FloatTo(z, 1, 2.0).Link(&b);
  Frames(30);
  tweens.KillLinkedTo({&a});
  Frames(30);
  EXPECT_FALSE(onA.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(onB.IsActive());
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_FLOAT_EQ(z, 0.5f);
  EXPECT_EQ(completions, 0);
  // The tween on b is still running and refers to locals that end before the manager does.
  tweens.KillAll();
}

TEST_F(TweenTest, KillLinkedToFromACallbackIsSafe) {
  GameObject a("a");
  std::vector<float> xs(8, 0);
  std::vector<Tween> all;
  // Created before the others, so it takes its turn ahead of them in an update.
  tweens.DelayedCall(0.25, [&] { tweens.KillLinkedTo({&a}); });
  for (size_t i = 0; i < xs.size(); ++i) {
    Tween t = FloatTo(xs[i], 1, 1.0);
    if (i % 2 == 0) t.Link(&a);
    all.push_back(t);
  }
  Frames(60);
  for (size_t i = 0; i < xs.size(); ++i) {
    SCOPED_TRACE(i);
    // The call runs first in frame 15, before the linked ones advance in it.
    EXPECT_FLOAT_EQ(xs[i], i % 2 == 0 ? 14.0f / 60 : 1.0f);
  }
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenDiesWhenItsObjectIsDestroyed) {
  World world;
  GameObject& prop = world.CreateRoot("prop");
  float x = 0;
  Tween t = FloatTo(x, 1, 1.0).Link(&prop);
  Frames(30);
  world.Destroy(prop);
  // The destroyed object alone ends the tween on the next update, without a call to KillLinkedTo,
  // and x stays where it was.
  Frames(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(x, 0.5f);
  // The tween has already ended here; the pending objects are handed over before the sweep, and a
  // further update must still work.
  tweens.KillLinkedTo(world.PendingDestroyed());
  world.Sweep();
  Frames(1);
}

TEST_F(TweenTest, KillAllExceptKeepsWhatItsPredicateAccepts) {
  GameObject kept("kept");
  float x = 0;
  float y = 0;
  Tween stays = FloatTo(x, 1, 1.0).Link(&kept);
  Tween goes = FloatTo(y, 1, 1.0);
  // The predicate gets the objects a tween is linked to and returns true to keep it. The second
  // tween has no links, so the size test rejects it before links[0] is read.
  tweens.KillAllExcept([&](const std::vector<const GameObject*>& links) {
    return links.size() == 1 && links[0] == &kept;
  });
  EXPECT_TRUE(stays.IsActive());
  EXPECT_FALSE(goes.IsActive());
  tweens.KillAll();
}

// ---- Input held by a sequence ----

class HeldSequenceTest : public TweenTest {
 protected:
  World world;
  // Built on the world above, which therefore has to be declared first.
  InputDispatcher input{world, {1080, 1920}};
};

TEST_F(HeldSequenceTest, EveryWayASequenceEndsReleasesItsHold) {
  GameObject prop("prop");
  struct Row {
    const char* how;
    std::function<void(Tween&)> end;
  };
  // Frames(40) is more than enough for the 30 frames the sequence lasts. Without a predicate,
  // KillAllExcept keeps nothing.
  const std::vector<Row> rows = {
      {"played to its end", [&](Tween&) { Frames(40); }},
      {"killed", [](Tween& t) { t.Kill(); }},
      {"killed completing", [](Tween& t) { t.Complete(); }},
      {"its object destroyed", [&](Tween&) { tweens.KillLinkedTo({&prop}); }},
      {"every tween killed", [&](Tween&) { tweens.KillAll(); }},
      {"a scene unload", [&](Tween&) { tweens.KillAllExcept(nullptr); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    float x = 0;
    Tween seq = tweens.Sequence().Append(FloatTo(x, 1, 0.5)).Link(&prop);
    seq.HoldInput(input, "device");
    Frames(1);
    EXPECT_TRUE(input.Holds("device"));
    EXPECT_FALSE(input.enabled());
    row.end(seq);
    // The hold must be gone as soon as the sequence has ended, with no further update in between.
    EXPECT_FALSE(input.Holds("device"));
    EXPECT_TRUE(input.enabled());
  }
}

TEST_F(HeldSequenceTest, HoldsOfDifferentOwnersNest) {
  float x = 0;
  Tween shortOne = tweens.Sequence().Append(FloatTo(x, 1, 0.25));
  shortOne.HoldInput(input, "short");
  Tween longOne = tweens.Sequence().AppendInterval(0.5);
  longOne.HoldInput(input, "long");
  // At frame 20 the short sequence ended five frames ago, while the long one lasts until frame 30.
  // Input comes back only when no owner is left.
  Frames(20);
  EXPECT_FALSE(input.Holds("short"));
  EXPECT_FALSE(input.enabled()) << "the longer sequence still holds";
  Frames(20);
  EXPECT_TRUE(input.enabled());
}

TEST_F(HeldSequenceTest, ACompletionThatHoldsAgainKeepsTheHold) {
  // The release comes before the completion, so a follow-up under the same owner holds on.
  Tween next;
  Tween first = tweens.Sequence().AppendInterval(0.25).OnComplete([&] {
    next = tweens.Sequence().AppendInterval(0.25);
    next.HoldInput(input, "device");
  });
  first.HoldInput(input, "device");
  // The first sequence ends on frame 15 and its completion takes the hold again under the same
  // name. Releasing after the completion would drop this new hold.
  Frames(16);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(input.Holds("device"));
  // Now at frame 32, past the follow-up's end at frame 30.
  Frames(16);
  EXPECT_TRUE(input.enabled());
}

TEST_F(HeldSequenceTest, AnEndedTweenHoldsNothing) {
  Tween done = tweens.Sequence().AppendInterval(0.1);
  done.Kill();
  // Nothing would be left to release a hold taken here, so a hold asked for by an ended sequence
  // must be ignored.
  done.HoldInput(input, "device");
  EXPECT_TRUE(input.enabled());
}

}  // namespace
}  // namespace paw
