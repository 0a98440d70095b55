// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/object_tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/world.h"

namespace paw {
namespace {

// Runs tweens on scene objects in fixed steps of 1/60 s and compares the objects with values
// computed from the easing curves. Tweens advance when their manager's Update is called, which the
// fixture's Frames does while counting frames, so times turn into whole frame numbers. Tests start
// a tween, step to a chosen moment and read the object's fields directly. Values in mid-flight are
// compared with a tolerance where rounding matters, end values mostly exactly. The shake test
// builds its own manager so that it can choose the seed.
constexpr double kFrame = 1.0 / 60;

// Expected value at fraction `u` of a tween from `a` to `b`. This form of the blend gives exactly
// `b` when the ease reaches 1. For example 0.2 to 1.735 with OutQuad at 0.5 has e = 0.75 and gives
// 1.35125.
float At(float a, float b, Ease ease, double u) {
  const float e = EvaluateEase(ease, static_cast<float>(u));
  return a * (1 - e) + b * e;
}

void ExpectVec3(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Shared stepping for the tests. `random` is declared before `tweens` because the manager is
// constructed from it, and its fixed seed keeps runs repeatable.
class ObjectTweensTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      tweens.Update(kFrame, kFrame);
      // Counted after Update, so a callback that runs inside Update still sees the number of the
      // previous frame.
      ++frame;
    }
  }
  // Positions of `object` over every frame of `frames`.
  std::vector<Vec3> Track(const GameObject& object, int frames) {
    std::vector<Vec3> out;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      // Sampled after the step, so element i holds the position after i + 1 frames: element 14 is
      // the state at 0.25 s.
      out.push_back(object.transform.position);
    }
    return out;
  }

  Random random{11};
  TweenManager tweens{random};
  World world;
  int frame = 0;
};

// The ladder reveal: lamps flash, the camera turns, moves and zooms from 1.4 s to 2.0 s,
// then the two ladder halves slide, and at 3.0 s the camera is handed back.
TEST_F(ObjectTweensTest, LadderRevealFollowsItsTimingTable) {
  GameObject& cam = world.CreateRoot("Camera");
  cam.camera.emplace();
  cam.transform.position = {0, 1.2f, 0};
  cam.transform.euler = {10, 350, 0};
  GameObject& ladder1 = world.CreateRoot("ladder1");
  GameObject& ladder2 = world.CreateRoot("ladder2");
  ladder1.transform.position = {0, 0.2f, 0};
  ladder2.transform.position = {0, 0.1f, 0};
  std::vector<std::string> log;
  // Makes a callback that logs its name and frame. The inner lambda copies the `what` pointer,
  // since it runs long after this call has returned, and adds 1 because `frame` is raised after
  // Update.
  const auto note = [&](const char* what) {
    return
        [&log, this, what] { log.push_back(std::string(what) + "@" + std::to_string(frame + 1)); };
  };

  Tween seq = tweens.Sequence();
  // Insert places a tween at a set time, Join starts one together with the tween before it, and
  // Append starts one at the end so far. The camera tweens thus run from 1.4 to 2.0 s, and both
  // ladders start at 2.0 s.
  seq.InsertCallback(0.2, note("off"))
      .InsertCallback(0.4, note("lit"))
      .InsertCallback(0.6, note("accent"))
      .Insert(1.4, RotateTo(tweens, cam, {0, 76, 0}, 0.6))
      .Join(MoveTo(tweens, cam, {0, 1.6f, 0.9f}, 0.6))
      .Join(FieldOfViewTo(tweens, cam, 53, 0.6))
      .Append(MoveYTo(tweens, ladder1, 1.735f, 0.6))
      .Join(MoveYTo(tweens, ladder2, 0.715f, 1.0))
      .AppendCallback(note("reset"))
      .OnComplete(note("return"));
  // The second ladder sets the length: it starts at 2.0 s and takes 1.0 s, while the first is done
  // at 2.6 s. The callbacks add no time.
  EXPECT_DOUBLE_EQ(seq.Duration(), 3.0);

  Frames(96);  // 1.6 s: a third of the camera move
  const double u = 0.2 / 0.6;
  // No ease was set, so the default OutQuad applies. The start of 60 is the camera's own default.
  // At a third of the way e is 5/9, which gives about 56.1.
  EXPECT_FLOAT_EQ(cam.camera->fieldOfView, At(60, 53, Ease::OutQuad, u));
  EXPECT_FLOAT_EQ(cam.transform.position.y, At(1.2f, 1.6f, Ease::OutQuad, u));
  EXPECT_FLOAT_EQ(cam.transform.position.z, At(0, 0.9f, Ease::OutQuad, u));
  // 350 -> 76 the short way is +86, through 360.
  EXPECT_FLOAT_EQ(cam.transform.euler.y, At(350, 436, Ease::OutQuad, u));
  EXPECT_FLOAT_EQ(cam.transform.euler.x, At(10, 0, Ease::OutQuad, u));
  // Exact, because the appended ladder tween must not touch its object before 2.0 s.
  EXPECT_EQ(ladder1.transform.position.y, 0.2f);

  Frames(24);  // 2.0 s
  EXPECT_EQ(cam.camera->fieldOfView, 53.0f);
  EXPECT_EQ(cam.transform.position, Vec3(0, 1.6f, 0.9f));
  // The raw yaw has run on to 436; LocalEulerAngles brings it back to 76.
  EXPECT_FLOAT_EQ(cam.LocalEulerAngles().y, 76);

  Frames(18);  // 2.3 s
  EXPECT_FLOAT_EQ(ladder1.transform.position.y, At(0.2f, 1.735f, Ease::OutQuad, 0.5));
  // The same 0.3 s is half of the first ladder's move but three tenths of the second's.
  EXPECT_FLOAT_EQ(ladder2.transform.position.y, At(0.1f, 0.715f, Ease::OutQuad, 0.3));
  Frames(18);  // 2.6 s
  EXPECT_EQ(ladder1.transform.position.y, 1.735f);
  Frames(23);
  // 179 frames have run, so the sequence must still be active one frame before its end.
  EXPECT_TRUE(seq.IsActive());
  Frames(1);  // 3.0 s
  EXPECT_EQ(ladder2.transform.position.y, 0.715f);
  // Frame numbers are seconds times 60, so 0.2 s is frame 12. On frame 180 the appended callback
  // runs before OnComplete.
  EXPECT_EQ(log,
            (std::vector<std::string>{"off@12", "lit@24", "accent@36", "reset@180", "return@180"}));
}

TEST_F(ObjectTweensTest, RotationTakesTheShortWayUnlessLiteral) {
  struct Case {
    const char* name;
    float from;
    float target;
    RotateMode mode;
    float halfway;
    float end;
  };
  // The end values are raw angles, not wrapped: 350 to 10 by the short way adds 20 and stops at
  // 370. For 720 the shortest difference from 0 is nothing at all, so that row stays still.
  const Case cases[] = {
      {"350 to 10 goes up through 360", 350, 10, RotateMode::Shortest, 360, 370},
      {"10 to 350 goes down through 0", 10, 350, RotateMode::Shortest, 0, -10},
      {"0 to 720 is already there", 0, 720, RotateMode::Shortest, 0, 0},
      {"0 to 720 literally spins twice", 0, 720, RotateMode::Literal, 360, 720},
      {"350 to 10 literally turns back", 350, 10, RotateMode::Literal, 180, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject o("o");
    o.transform.euler = {0, c.from, 0};
    // The returned handle is dropped; the manager keeps the tween running.
    RotateTo(tweens, o, {0, c.target, 0}, 1.0, c.mode).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_FLOAT_EQ(o.transform.euler.y, c.halfway);
    Frames(30);
    EXPECT_FLOAT_EQ(o.transform.euler.y, c.end);
    // The object goes out of scope with this pass, so its tween has to be finished by now.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

// Every component tween reaches its target; without the component it is an empty handle.
TEST_F(ObjectTweensTest, ComponentTweensNeedTheirComponent) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
    std::function<Tween(TweenManager&, GameObject&)> start;
    std::function<float(const GameObject&)> read;
    float target;
  };
  // Four different channel values, so that a tween writing the wrong channel shows up in the rows
  // that read x, y, z or w.
  const Color c{0.2f, 0.4f, 0.6f, 0.8f};
  const Case cases[] = {
      {"field of view", [](GameObject& o) { o.camera.emplace(); },
       [](TweenManager& t, GameObject& o) { return FieldOfViewTo(t, o, 40, 0.5); },
       [](const GameObject& o) { return o.camera->fieldOfView; }, 40},
      {"camera background", [](GameObject& o) { o.camera.emplace(); },
       [c](TweenManager& t, GameObject& o) { return CameraBackgroundTo(t, o, c, 0.5); },
       [](const GameObject& o) { return o.camera->background.z; }, 0.6f},
      {"image colour", [](GameObject& o) { o.image.emplace(); },
       [c](TweenManager& t, GameObject& o) { return ImageColorTo(t, o, c, 0.5); },
       [](const GameObject& o) { return o.image->color.y; }, 0.4f},
      {"image fade", [](GameObject& o) { o.image.emplace(); },
       [](TweenManager& t, GameObject& o) { return ImageFadeTo(t, o, 0.3f, 0.5); },
       [](const GameObject& o) { return o.image->color.w; }, 0.3f},
      {"sprite colour", [](GameObject& o) { o.sprite.emplace(); },
       [c](TweenManager& t, GameObject& o) { return SpriteColorTo(t, o, c, 0.5); },
       [](const GameObject& o) { return o.sprite->color.x; }, 0.2f},
      {"sprite fade", [](GameObject& o) { o.sprite.emplace(); },
       [](TweenManager& t, GameObject& o) { return SpriteFadeTo(t, o, 0, 0.5); },
       [](const GameObject& o) { return o.sprite->color.w; }, 0},
      {"mesh colour", [](GameObject& o) { o.mesh.emplace(); },
       [c](TweenManager& t, GameObject& o) { return MeshColorTo(t, o, c, 0.5); },
       [](const GameObject& o) { return o.mesh->color.w; }, 0.8f},
      {"text colour", [](GameObject& o) { o.text.emplace(); },
       [c](TweenManager& t, GameObject& o) { return TextColorTo(t, o, c, 0.5); },
       [](const GameObject& o) { return o.text->color.z; }, 0.6f},
      {"group fade", [](GameObject& o) { o.group.emplace(); },
       [](TweenManager& t, GameObject& o) { return GroupFadeTo(t, o, 0.25f, 0.5); },
       [](const GameObject& o) { return o.group->alpha; }, 0.25f},
      {"audio volume", [](GameObject& o) { o.audio.emplace(); },
       [](TweenManager& t, GameObject& o) { return AudioVolumeTo(t, o, 0.1f, 0.5); },
       [](const GameObject& o) { return o.audio->volume; }, 0.1f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject bare("bare");
    // Without the component the call must return an inactive handle and register nothing with the
    // manager.
    EXPECT_FALSE(k.start(tweens, bare).IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    GameObject full("full");
    k.add(full);
    Tween t = k.start(tweens, full);
    EXPECT_TRUE(t.IsActive());
    Frames(30);
    // 30 frames are the full 0.5 s. Equality is exact because the last step has to land on the
    // target itself, with no rounding left over.
    EXPECT_EQ(k.read(full), k.target);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(ObjectTweensTest, FadesChangeOnlyTheAlpha) {
  GameObject o("o");
  o.image.emplace();
  o.image->color = {0.1f, 0.2f, 0.3f, 1};
  Tween fade = ImageFadeTo(tweens, o, 0, 1.0).SetEase(Ease::Linear);
  Frames(30);
  // Set by someone else mid-fade: the colour stays theirs, the alpha the fade's.
  o.image->color.x = 0.9f;
  Frames(1);
  EXPECT_EQ(o.image->color.x, 0.9f);
  EXPECT_EQ(o.image->color.y, 0.2f);
  // 31 of 60 frames have run, so the alpha is about 0.483.
  EXPECT_FLOAT_EQ(o.image->color.w, 1 - 31.0f / 60);
  // The fade is a little over half done and its object is about to go out of scope, so it is
  // stopped here.
  fade.Kill();
}

TEST_F(ObjectTweensTest, MovesOnOneAxisLeaveTheOthers) {
  GameObject o("o");
  o.transform.position = {1, 2, 3};
  // This tween and the next write to the same position in the same frames, so each must leave the
  // other's axis as it finds it.
  MoveXTo(tweens, o, 10, 0.5);
  MoveZTo(tweens, o, -3, 0.5);
  Frames(30);
  EXPECT_EQ(o.transform.position, Vec3(10, 2, -3));
  ScaleTo(tweens, o, {2, 2, 2}, 0.5);
  Frames(30);
  EXPECT_EQ(o.transform.scale, Vec3(2, 2, 2));
}

TEST_F(ObjectTweensTest, PathPassesItsWaypointsAtAnEvenSpeed) {
  GameObject o("o");
  // The path starts at the object's own position, here the origin, so its legs measure 1, 1 and 2
  // units. Equal time per leg would put the object at 0.75 after a quarter of the time, not at 1.
  PathTo(tweens, o, {{1, 0, 0}, {2, 0, 0}, {4, 0, 0}}, 1.0).SetEase(Ease::Linear);
  const std::vector<Vec3> track = Track(o, 60);
  // Evenly spread over 4 units: a quarter of the time is one unit along.
  EXPECT_NEAR(track[14].x, 1, 0.02f);
  EXPECT_NEAR(track[29].x, 2, 0.02f);
  // Strictly rising: the object neither pauses nor turns back at a waypoint.
  for (size_t i = 1; i < track.size(); ++i) EXPECT_GT(track[i].x, track[i - 1].x);
  EXPECT_EQ(track.back(), Vec3(4, 0, 0));

  // A bend: the curve still goes through the corner point.
  GameObject bend("bend");
  PathTo(tweens, bend, {{1, 1, 0}, {2, 0, 0}}, 1.0);
  float nearest = 1e9f;
  // The corner may be passed between two frames, so the closest sample is sought and a small gap
  // allowed.
  for (const Vec3& p : Track(bend, 60)) nearest = std::min(nearest, glm::length(p - Vec3(1, 1, 0)));
  EXPECT_LT(nearest, 0.05f);
  EXPECT_EQ(bend.transform.position, Vec3(2, 0, 0));
}

TEST_F(ObjectTweensTest, JumpHopsOverTheStraightMove) {
  GameObject o("o");
  o.transform.position = {0, 1, 0};
  JumpTo(tweens, o, {4, 1, 2}, 0.5f, 2, 1.0).SetEase(Ease::Linear);
  const std::vector<Vec3> track = Track(o, 60);
  // Two hops in 60 frames take 30 each, so the tops fall at frames 15 and 45. The straight move
  // goes on beneath: a quarter of the way is x = 1 and z = 0.5, with 0.5 of height added to y = 1.
  ExpectVec3(track[14], {1, 1.5f, 0.5f});  // top of the first hop
  ExpectVec3(track[29], {2, 1, 1});        // landed between the hops
  ExpectVec3(track[44], {3, 1.5f, 1.5f});
  for (const Vec3& p : track) EXPECT_GE(p.y, 1 - 1e-6f);
  EXPECT_EQ(track.back(), Vec3(4, 1, 2));
}

TEST_F(ObjectTweensTest, PunchSwingsAndReturnsExactlyToTheStart) {
  struct Case {
    const char* name;
    float elasticity;
    float lowest;  // how far below the start the roll may swing
  };
  // Elasticity 1 lets the roll swing back past the start by up to the full 30 degrees; with 0 it
  // may not go below the start.
  const Case cases[] = {{"elastic", 1, -30}, {"stiff", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject o("o");
    o.transform.euler = {5, 90, 350};
    PunchRotation(tweens, o, {0, 0, 30}, 0.4, 10, c.elasticity);
    float high = -1e9f;
    float low = 1e9f;
    // 0.4 s is 24 frames. The first 23 are searched for the extremes, and the last is checked
    // apart for the exact return.
    for (int i = 0; i < 23; ++i) {
      Frames(1);
      // The roll starts at 350 and is not wrapped at 360, so plain subtraction gives the swing.
      high = std::max(high, o.transform.euler.z - 350);
      low = std::min(low, o.transform.euler.z - 350);
      EXPECT_EQ(o.transform.euler.x, 5.0f);
    }
    EXPECT_GT(high, 5);
    EXPECT_LE(high, 30);
    EXPECT_GE(low, c.lowest - 1e-4f);
    if (c.elasticity > 0) {
      EXPECT_LT(low, -5);
    }
    Frames(1);
    EXPECT_EQ(o.transform.euler, Vec3(5, 90, 350));
  }
}

TEST_F(ObjectTweensTest, ShakeIsSeededAndEndsExactlyAtTheStart) {
  // A shake with its own generator and manager, so that nothing but the seed can change the track.
  const auto run = [](uint64_t seed) {
    Random r(seed);
    TweenManager t(r);
    GameObject o("o");
    o.transform.position = {3, 4, 5};
    ShakePosition(t, o, 0.5, 0.2f, 10, 90);
    std::vector<Vec3> track;
    for (int i = 0; i < 30; ++i) {
      t.Update(kFrame, kFrame);
      track.push_back(o.transform.position);
    }
    return track;
  };
  const std::vector<Vec3> first = run(42);
  // The same seed must repeat the track exactly, and a different one must not.
  EXPECT_EQ(first, run(42));
  EXPECT_NE(first, run(43));
  float widest = 0;
  for (const Vec3& p : first) widest = std::max(widest, glm::length(p - Vec3(3, 4, 5)));
  // The lower bound proves that the object really moved; the upper one holds it within the
  // strength of 0.2 around its start.
  EXPECT_GT(widest, 0.05f);
  EXPECT_LE(widest, 0.2f + 1e-5f);
  EXPECT_EQ(first.back(), Vec3(3, 4, 5));
}

// A scene unload: the engine kills the tweens of destroyed objects before freeing them.
TEST_F(ObjectTweensTest, TweensOfADestroyedObjectDieWithIt) {
  GameObject& root = world.CreateRoot("room");
  GameObject& prop = root.AddChild(std::make_unique<GameObject>("prop"));
  GameObject& other = world.CreateRoot("other");
  Tween move = MoveTo(tweens, prop, {1, 1, 1}, 1.0);
  Tween seq = tweens.Sequence();
  // The part for `prop` would begin only after 1.0 s, yet the sequence must die as a whole,
  // although its running part moves an object that stays.
  seq.Append(MoveTo(tweens, other, {1, 0, 0}, 1.0)).Append(ScaleTo(tweens, prop, {2, 2, 2}, 1.0));
  // Linked to `other` alone, so this one has to survive the kill.
  Tween keeps = MoveTo(tweens, other, {0, 5, 0}, 3.0);
  Frames(10);
  world.Destroy(root);
  // Destroying the root takes its child `prop` along. The kill must come between Destroy and
  // Sweep: the pending objects can still be matched to their tweens, and after the sweep a
  // surviving tween would write to freed memory.
  tweens.KillLinkedTo(world.PendingDestroyed());
  world.Sweep();
  // Stepping after the sweep makes sure the manager can go on without the freed object.
  Frames(10);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(keeps.IsActive());
}

}  // namespace
}  // namespace paw
