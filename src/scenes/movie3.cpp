// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/movie3.h"

#include "platform/engine.h"
#include "platform/object_tweens.h"

namespace paw {

void Movie3::Declare(Declarations& d) {
  d.Ref("cam", cam, Needs::Camera);
  d.Ref("imageBackBlack", imageBackBlack, Needs::Image);
  d.Ref("dog_human_animControl", dog_human_animControl);
  d.Ref("album", album);
  d.Ref("fx_dust", fx_dust, Needs::Particles);
  d.Ref("album_animControl", album_animControl, Declarations::Need::Optional);
  d.Ref("bg_color", bg_color, Declarations::Need::Optional);
  d.Ref("skipRing", skipRing, Declarations::Need::Optional);
  d.Setting("defaultFov", defaultFov);
}

void Movie3::Start() {
  // Nothing to touch during the cutscene; the next scene's load gives input back.
  engine().dispatcher.Hold("Movie3");
  skip_.Start(*this, skipRing, "Movie3_true", [this] {
    sequence_.Kill();
    skip_.Finish("GameClear");
  });
  SetProcess(skip_.enabled());

  TweenManager& t = engine().tweens;
  sequence_ = t.Sequence();
  Tween& s = sequence_;
  s.Insert(0, ImageColorTo(t, *imageBackBlack, {1, 1, 1, 0}, 4).SetEase(Ease::Linear));
  s.Insert(4, MoveTo(t, *album, {0, 1.64f, 15}, 10).SetEase(Ease::Linear));
  s.InsertCallback(5.4, [this] {
    if (dog_human_animControl->animator) dog_human_animControl->animator->SetTrigger("runTrigger");
    if (fx_dust->particles) fx_dust->particles->startSpeed = engine().random.Range(0.1f, 0.6f);
  });
  s.Insert(14, ImageColorTo(t, *imageBackBlack, {1, 1, 1, 1}, 5).SetEase(Ease::Linear));
  s.InsertCallback(20, [this] { skip_.Finish("GameClear"); });

  // Each loop restarts from the scene's own background, so the scene starts on the last
  // colour of the cycle and the loop shows no seam.
  sky_ = t.Sequence();
  sky_.Append(CameraBackgroundTo(t, *cam, {1, 0.8f, 0.78f, 1}, 5));
  sky_.Append(CameraBackgroundTo(t, *cam, {0.75f, 0.83f, 0.86f, 1}, 5));
  sky_.Append(CameraBackgroundTo(t, *cam, {1, 0.88f, 0.86f, 1}, 5));
  sky_.SetLoops(-1);
}

void Movie3::Update() { skip_.Update(); }

}  // namespace paw
