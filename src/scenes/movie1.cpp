// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/movie1.h"

#include "platform/engine.h"
#include "platform/object_tweens.h"

namespace paw {
namespace {

// Runs a cutscene as one sequence with absolute start times, mixing instant cuts with tweens on
// the camera rig, the album and a black overlay. Start holds input, sets up skipping and builds
// the whole timeline; Update only feeds the skip control. The timeline's end and a completed skip
// both leave through skip_.Finish for the same scene.
void Trigger(GameObject* character, const std::string& name) {
  if (character->animator) character->animator->SetTrigger(name);
}

void Place(GameObject& o, Vec3 position, Vec3 rotation) {
  o.transform.position = position;
  o.transform.euler = rotation;
}

}  // namespace

void Movie1::Declare(Declarations& d) {
  d.Ref("cam", cam, Needs::Camera);
  d.Ref("imageBackBlack", imageBackBlack, Needs::Image);
  d.Ref("dog_animControl", dog_animControl);
  d.Ref("tail_animControl", tail_animControl);
  d.Ref("album_animControl", album_animControl, Declarations::Need::Optional);
  d.Ref("album", album);
  d.Ref("skipRing", skipRing, Declarations::Need::Optional);
  d.Setting("defaultFov", defaultFov);
}

// The field of view belongs to cam, while the pose goes to the controller's own object.
void Movie1::Cut(float fieldOfView, Vec3 position, Vec3 rotation) {
  cam->camera->fieldOfView = fieldOfView;
  Place(object(), position, rotation);
}

void Movie1::Start() {
  // Nothing to touch during the cutscene; the next scene's load gives input back.
  engine().dispatcher.Hold("Movie1");
  skip_.Start(*this, skipRing, "Movie1", [this] {
    // Without the kill, the callback at 18.5 could still call Finish after a skip.
    sequence_.Kill();
    skip_.Finish("GameScenePrologue");
  });
  // Must follow skip_.Start, which is given the ring; updates are needed only when skipping is
  // possible.
  SetProcess(skip_.enabled());
  imageBackBlack->image->color = {0, 0, 0, 1};

  TweenManager& t = engine().tweens;
  GameObject& rig = object();
  sequence_ = t.Sequence();
  Tween& s = sequence_;
  s.Insert(0, ImageColorTo(t, *imageBackBlack, {0, 0, 0, 0}, 4).SetEase(Ease::Linear));
  s.InsertCallback(4, [this] { Cut(53, {-1.3f, 1.17f, -8.2f}, {-15, 120, 0}); });
  // Cuts come before the moves inserted at the same time, so each move starts from the cut.
  s.InsertCallback(6.5, [this] {
    Cut(40, {2.02f, 0.86f, 1.07f}, {-4, -120, 0});
    Trigger(tail_animControl, "idleTrigger");
    Place(*album, {0.6f, 1, -1.59f}, {10, 180, 0});
  });
  s.InsertCallback(6.6, [this] { Trigger(dog_animControl, "stopTrigger"); });
  // The album moves from 6.5 to 8.3 and on to 10, rests until 11.5, then leaves until 13.5,
  // exactly when the next cut places it afresh. Changing one duration means shifting the starts
  // after it.
  s.Insert(6.5, MoveTo(t, *album, {0.3f, 1.4f, 1.71f}, 1.8));
  s.Join(RotateTo(t, *album, {20, 160, 0}, 1.8));
  s.Insert(8.3, MoveTo(t, *album, {-1.35f, 1.9f, 1.71f}, 1.7));
  s.Join(RotateTo(t, *album, {-3, 20, 0}, 1.7));
  s.Insert(11.5, MoveTo(t, *album, {-5.37f, 1.28f, -9.35f}, 2));
  s.InsertCallback(13.5, [this] {
    Cut(70, {0, 2.35f, -2.15f}, {35, 0, 0});
    Trigger(dog_animControl, "lookBackTrigger");
    Trigger(tail_animControl, "lookBackTrigger");
    Place(*album, {-0.81f, 1.97f, 1.3f}, {-20, -15, 0});
  });
  // Starts from the 70 set by the cut and runs, with the two rig moves joined to it, until 17.5.
  s.Insert(13.5, FieldOfViewTo(t, *cam, 48, 4));
  s.Join(RotateTo(t, rig, {15, 0, 0}, 4).SetEase(Ease::Linear));
  s.Join(MoveTo(t, rig, {0, 1.47f, -2.51f}, 4).SetEase(Ease::Linear));
  s.Insert(13.5, MoveTo(t, *album, {0.36f, 0.33f, -3.05f}, 2.5).SetEase(Ease::Linear));
  // Black is complete at 18.5, after the camera has stopped, and the scene change waits for that
  // moment.
  s.Insert(14.5, ImageColorTo(t, *imageBackBlack, {0, 0, 0, 1}, 4).SetEase(Ease::Linear));
  s.InsertCallback(18.5, [this] { skip_.Finish("GameScenePrologue"); });
}

void Movie1::Update() { skip_.Update(); }

}  // namespace paw
