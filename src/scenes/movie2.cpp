// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/movie2.h"

#include <array>

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/object_tweens.h"

namespace paw {
// Moves the camera rig down a ladder and into a room on one timeline, with a sound at each step
// and at the landing. Start holds input, prepares skipping and then inserts everything at absolute
// times, so later parts do not shift when an earlier duration changes. Both the last callback and
// a skip finish into GameScene2.
void Movie2::Declare(Declarations& d) {
  d.Ref("imageBackBlack", imageBackBlack, Needs::Image);
  d.Ref("skipRing", skipRing, Declarations::Need::Optional);
  d.Setting("tweenTime", tweenTime);
}

void Movie2::Start() {
  // Nothing to touch during the cutscene; the next scene's load gives input back.
  engine().dispatcher.Hold("Movie2");
  skip_.Start(*this, skipRing, "Movie2", [this] {
    // Stops the pending callback at 20.6 from finishing the scene a second time.
    sequence_.Kill();
    skip_.Finish("GameScene2");
  });
  SetProcess(skip_.enabled());
  imageBackBlack->image->color = {0, 0, 0, 1};

  // One rung per step: when it starts, how long the foot takes, the height it reaches.
  struct Rung {
    double start;
    double duration;
    float height;
  };
  // Each step ends as the next begins, for example 4.2 + 0.9 = 5.1, and each is 0.8 lower. The
  // first three starts are 0.8 apart to match the default tweenTime; a longer setting makes those
  // moves overlap.
  const std::array<Rung, 9> rungs{{{1.8, tweenTime, 8.8f},
                                   {2.6, tweenTime, 8.0f},
                                   {3.4, tweenTime, 7.2f},
                                   {4.2, 0.9, 6.4f},
                                   {5.1, 0.9, 5.6f},
                                   {6.0, 1.0, 4.8f},
                                   {7.0, 1.0, 4.0f},
                                   {8.0, 1.1, 3.2f},
                                   {9.1, 1.1, 2.4f}}};

  TweenManager& t = engine().tweens;
  GameObject& rig = object();
  sequence_ = t.Sequence();
  Tween& s = sequence_;
  s.Insert(0, ImageColorTo(t, *imageBackBlack, {0, 0, 0, 0}, 2.6).SetEase(Ease::Linear));
  s.Insert(1.8, RotateTo(t, rig, {15, 90, 0}, 4));
  for (const Rung& rung : rungs) {
    s.InsertCallback(rung.start, [] { PlaySound(ladder); });
    s.Insert(rung.start, MoveYTo(t, rig, rung.height, rung.duration).SetEase(Ease::OutQuart));
  }
  s.InsertCallback(10.2, [] { PlaySound(landing); });
  // The drop to 1.6 follows the last rung, which ends at 9.1 + 1.1 = 10.2, and takes the pitch
  // with it through the joined rotation.
  s.Insert(10.2, MoveYTo(t, rig, 1.6f, 1.4).SetEase(Ease::OutElastic));
  s.Join(RotateTo(t, rig, {20, 90, 0}, 1.4).SetEase(Ease::OutElastic));
  // Yaw goes from 90 to 270, a half turn, starting once the landing is over at 10.2 + 1.4 = 11.6.
  s.Insert(11.6, RotateTo(t, rig, {5, 270, 0}, 3).SetEase(Ease::OutSine));
  // Height stays at the landing's 1.6. This move lasts until 19.6, so the rig is still moving when
  // the fade to black begins at 18.6.
  s.Insert(14.6, MoveTo(t, rig, {1.4f, 1.6f, 0}, 5));
  s.Insert(15.6, RotateTo(t, rig, {0, 270, 0}, 3));
  s.Insert(18.6, ImageColorTo(t, *imageBackBlack, {0, 0, 0, 1}, 2).SetEase(Ease::Linear));
  s.InsertCallback(20.6, [this] { skip_.Finish("GameScene2"); });
}

void Movie2::Update() { skip_.Update(); }

}  // namespace paw
