// SPDX-License-Identifier: GPL-3.0-or-later
// The touch manager of room 2: gesture words of each release, the tap effect and the
// used-item icon, driven by raw pointer events as a finger on the screen.

#include "navigation/touch_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/view.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

// Feeds presses, moves and releases to the running room 2 scene and reads back what the touch
// manager made of them. Gesture plays a whole stroke frame by frame; the tests then look at the
// remembered direction, the particle requests of the tap effect and the state of the item icon.
// The direction and the request count outlast a gesture, so tests set or clear them before the
// step they measure.
void ExpectEqVec(Vec3 actual, Vec3 wanted) {
  EXPECT_NEAR(actual.x, wanted.x, 1e-4f);
  EXPECT_NEAR(actual.y, wanted.y, 1e-4f);
  EXPECT_NEAR(actual.z, wanted.z, 1e-4f);
}

class TouchManagerTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    WriteData(".savedata.json", R"({"createdSaveData": true, "start_comment": true})");
    Start("GameScene2");
    Seconds(2.1);
  }

  TouchManager& touch() { return Controller<TouchManager>("TouchManager"); }
  GameObject& effect() { return Object("TouchEffects/TouchEF"); }
  GameObject& icon() { return Object("TouchEffects/TouchItemIcon"); }

  // A press at `from`, a few moves and a release at `to`, one frame each.
  void Gesture(Vec2 from, Vec2 to) {
    engine_->input.QueuePointerDown(from);
    Frames(1);
    // The third move already reaches `to`, so the release happens at the point of the last move.
    // With equal ends the moves have no length, which is how Tap uses this.
    for (int i = 1; i <= 3; ++i) {
      engine_->input.QueuePointerMove(from + (to - from) * (static_cast<float>(i) / 3));
      Frames(1);
    }
    engine_->input.QueuePointerUp(to);
    Frames(1);
  }
  void Tap(Vec2 at) { Gesture(at, at); }
  // Particles the tap effect has been asked for since the last look.
  int TakeBursts() {
    // Reading also resets the counter, so each call reports only the requests made since the one
    // before.
    const int n = effect().particles->burstRequests;
    effect().particles->burstRequests = 0;
    return n;
  }
};

TEST_F(TouchManagerTest, EachReleaseGetsAGestureWordAndSmallMovesKeepThePreviousOne) {
  struct Case {
    const char* before;  // the word left by the previous gesture
    Vec2 move;
    const char* word;
  };
  // The axis with the larger move decides, and it must exceed 30 px: 31 to the right gives
  // "right", 30 leaves the earlier word. Equal moves on both axes give "touch" whatever their
  // length, as with (0, 0), (40, 40) and (-25, 25). Upward is positive y.
  const Case cases[] = {
      {"up", {0, 0}, "touch"},      {"touch", {31, 0}, "right"},   {"touch", {30, 0}, "touch"},
      {"touch", {-31, 10}, "left"}, {"touch", {-30, 10}, "touch"}, {"touch", {10, 31}, "up"},
      {"touch", {0, -31}, "down"},  {"touch", {0, -30}, "touch"},  {"up", {5, 0}, "up"},
      {"right", {0, 20}, "right"},  {"down", {40, 40}, "touch"},   {"left", {-25, 25}, "touch"},
  };
  const Vec2 start{540, 900};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " then " + std::to_string(c.move.x) + "," +
                 std::to_string(c.move.y));
    // Sets the earlier word directly, so a row does not depend on the one before it. The word must
    // be a known spelling, since the result is dereferenced unchecked.
    touch().Direction = *SwipeNamed(c.before);
    Gesture(start, start + c.move);
    EXPECT_EQ(SwipeName(touch().Direction), c.word);
    ExpectEqVec(touch().touchStartPos, {start, 0});
    ExpectEqVec(touch().touchEndPos, {start + c.move, 0});
  }
}

TEST_F(TouchManagerTest, ATapBurstsOneParticleUnderTheFingerAndASwipeNone) {
  // Drops requests left from start-up, so the count below belongs to the tap alone.
  TakeBursts();
  Tap({300, 1500});
  EXPECT_EQ(TakeBursts(), 1);
  const GameObject& fore = Object("CameraFore");
  // Projects the effect's world position back through the front camera: it must land on the
  // touched pixel, 10 units in front of that camera.
  const Vec3 onScreen = WorldToScreenPoint(fore, effect().transform.position, engine_->screen());
  EXPECT_NEAR(onScreen.x, 300, 0.5f);
  EXPECT_NEAR(onScreen.y, 1500, 0.5f);
  EXPECT_NEAR(onScreen.z, 10, 1e-3f);
  EXPECT_EQ(touch().touchImagePos, effect().transform.position);

  Gesture({300, 1500}, {300, 1300});
  EXPECT_EQ(TakeBursts(), 0);
}

TEST_F(TouchManagerTest, AUsedItemShowsItsIconShrinkingAndFadingAndSwallowsTheNextTapEffect) {
  TakeBursts();
  engine_->input.QueuePointerDown({700, 800});
  Frames(1);
  // Called while the finger is still down, as the release that follows is the one whose tap effect
  // the icon replaces.
  touch().ChangeTouchIcons("sekiban1");
  EXPECT_TRUE(icon().activeSelf());
  EXPECT_EQ(icon().sprite->sprite, touch().imageSekiban[1]);
  EXPECT_EQ(icon().transform.scale, Vec3(0.5f));
  EXPECT_EQ(icon().sprite->color, Color(1, 1, 1, 1));
  const Vec3 onScreen =
      WorldToScreenPoint(Object("CameraFore"), icon().transform.position, engine_->screen());
  EXPECT_NEAR(onScreen.x, 700, 0.5f);
  EXPECT_NEAR(onScreen.y, 800, 0.5f);

  engine_->input.QueuePointerUp({700, 800});
  Frames(1);
  EXPECT_EQ(TakeBursts(), 0) << "the icon replaces the tap effect of this release";
  EXPECT_FALSE(touch().showTouchEF);
  // Midway, scale and alpha must lie strictly between their ends: 0.5 to 0.25 for the scale and 1
  // to 0 for the alpha. After a further half second the icon is hidden with the end values still
  // in place.
  Seconds(0.5);
  EXPECT_LT(icon().transform.scale.x, 0.5f);
  EXPECT_GT(icon().transform.scale.x, 0.25f);
  EXPECT_GT(icon().sprite->color.w, 0);
  EXPECT_LT(icon().sprite->color.w, 1);
  Seconds(0.5);
  EXPECT_FALSE(icon().activeSelf());
  EXPECT_NEAR(icon().transform.scale.x, 0.25f, 1e-4f);
  EXPECT_NEAR(icon().sprite->color.w, 0, 1e-4f);

  Tap({700, 800});
  EXPECT_EQ(TakeBursts(), 1) << "the release after that one bursts again";
}

TEST_F(TouchManagerTest, EveryIconWordHasItsSpriteAndUnknownWordsReplayTheLastOne) {
  // The pointers lead to the live controller's sprite slots, so the loop can rename each one just
  // before asking for its word.
  const std::vector<std::pair<std::string, std::string*>> words = {
      {"plate_dirt", &touch().imagePlate[0]},       {"plate", &touch().imagePlate[1]},
      {"stick1_long", &touch().imageStick1[1]},     {"stick1_hook", &touch().imageStick1[2]},
      {"clay_hot", &touch().imageClay[1]},          {"key", &touch().imageKey},
      {"sekiban_full", &touch().imageSekiban_full}, {"disk", &touch().imageDisk},
  };
  for (const auto& [word, sprite] : words) {
    SCOPED_TRACE(word);
    // A distinct name per word, so that a wrong slot shows.
    *sprite = "sprite_of_" + word;
    touch().ChangeTouchIcons(word);
    EXPECT_EQ(icon().sprite->sprite, "sprite_of_" + word);
  }
  // Leaves the "disk" animation partly played, so the next call has to cut it short.
  Seconds(0.6);
  touch().ChangeTouchIcons("no_such_item");
  EXPECT_EQ(icon().sprite->sprite, "sprite_of_disk");
  EXPECT_EQ(icon().transform.scale, Vec3(0.5f)) << "the animation starts over";
  EXPECT_TRUE(icon().activeSelf());
  // 1.3 s after the first animation began its end would have passed, but the new one is only 0.7 s
  // old, so the icon must still show. At 1.0 s of its own time it is hidden.
  Seconds(0.7);
  EXPECT_TRUE(icon().activeSelf()) << "the cut animation's end does not hide the new one";
  Seconds(0.3);
  EXPECT_FALSE(icon().activeSelf());
}

}  // namespace
}  // namespace paw
