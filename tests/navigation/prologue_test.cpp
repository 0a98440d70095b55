// SPDX-License-Identifier: GPL-3.0-or-later
// The prologue on its real room content: the swipe hint, the tap hint the album's first
// sighting starts, the step up to the album and back, and the album's opening into room 1.

#include <gtest/gtest.h>

#include <string>

#include "navigation/main_ctrl_prologue.h"
#include "navigation/tap_finger.h"
#include "platform/engine.h"
#include "platform/view.h"
#include "shell/game_manager.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

// Plays the prologue scene from a prepared save record and checks what a player would see: hint
// opacity, captions, camera pose, album animation and the active scene. Each test begins with
// StartPrologue, then turns the view with queued pointer events or calls the camera controller's
// handlers directly, and lets frames or seconds pass before it reads the result. The waits within
// a test add up, so moving or shortening one shifts the moment that later checks look at.
constexpr const char* kFlick = "CanvasHints/FlickHint";
constexpr const char* kTap = "CanvasHints/TapHint";

// Compares plain numbers and does not wrap angles: a pitch two degrees above level has to be
// written as 358, the way the camera reports it, not as -2.
void ExpectVec(Vec3 actual, Vec3 wanted, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, wanted.x, tolerance);
  EXPECT_NEAR(actual.y, wanted.y, tolerance);
  EXPECT_NEAR(actual.z, wanted.z, tolerance);
}

class GameScenePrologue : public testing::GameFixture {
 protected:
  // A caller's record replaces the default text as a whole, so it has to repeat both flags when it
  // only wants to add a setting.
  void StartPrologue(
      const std::string& record = R"({"createdSaveData": true, "start_comment": true})") {
    WriteData(".savedata.json", record);
    Start("GameScenePrologue");
    // Long enough for the swipe hint's one-second fade to have ended, so tests start with the hint
    // fully visible.
    Seconds(2.1);
  }

  MainCtrl_prologue& ctrl() { return Controller<MainCtrl_prologue>("Main Camera"); }
  TapFinger& hint(const char* path) { return Controller<TapFinger>(path); }
  GameObject& camera() { return Object("Main Camera"); }
  Vec3 Angles() { return camera().LocalEulerAngles(); }
  float Alpha(const char* path) { return Object(path).group->alpha; }
  std::string Caption(const char* path) {
    return Object(std::string(path) + "/Caption").text->text;
  }
  const Animator& AlbumAnimator() { return *Object("Prologue/Album").animator; }

  // A finger held down and dragged by `by` in `steps` moves, then lifted.
  void Drag(Vec2 from, Vec2 by, int steps = 20) {
    // Each event gets a frame of its own. The last move already lands on from + by, so the release
    // adds no further turn. The cast keeps the division in floating point; in integers each step
    // before the last would be 0.
    engine_->input.QueuePointerDown(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      engine_->input.QueuePointerMove(from + by * (static_cast<float>(i) / steps));
      Frames(1);
    }
    engine_->input.QueuePointerUp(from + by);
    Frames(1);
  }
  // Turns the view until the album stands in the middle of it.
  void FaceTheAlbum() {
    // 0.2 degrees per pixel to the right.
    Drag({100, 960}, {450, 0}, 45);
  }
};

TEST_F(GameScenePrologue, StartsLookingAroundWithTheSwipeHintAndTheAlbumIdle) {
  StartPrologue();
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  EXPECT_EQ(ctrl().rangeOfMotion, "full");
  ExpectVec(ctrl().newAngle, {0, 90, 0});
  EXPECT_EQ(AlbumAnimator().lastTrigger, "album_idle");
  EXPECT_FLOAT_EQ(Alpha(kFlick), 1) << "faded in over 1 s";
  EXPECT_EQ(Caption(kFlick), "スワイプで移動");
  EXPECT_FLOAT_EQ(Alpha(kTap), 0);
  // The finger sweeps to x = 60 and back, over and over.
  GameObject& finger = Object(std::string(kFlick) + "/Finger");
  const float x1 = finger.transform.position.x;
  // Half a second is only a sample of the sweep: the finger must have left its earlier position
  // and still be within 60 units of the middle.
  Seconds(0.5);
  EXPECT_NE(finger.transform.position.x, x1);
  EXPECT_LE(finger.transform.position.x, 60);
  EXPECT_GE(finger.transform.position.x, -60);
}

TEST_F(GameScenePrologue, TheViewOnlyTurnsSidewaysAndTheFirstTurnDismissesTheSwipeHint) {
  // The menu's reverse setting does not apply to the prologue.
  for (const bool reverse : {false, true}) {
    // The scene is started again for each setting, so the heading is back at 90 and the swipe hint
    // is up again before the drags.
    SCOPED_TRACE(reverse);
    StartPrologue(
        std::string(R"({"createdSaveData": true, "start_comment": true, "cameraRotateReverse": )") +
        (reverse ? "true" : "false") + "}");
    Drag({540, 300}, {0, 1500});
    Drag({540, 1700}, {0, -1500});
    EXPECT_NEAR(Angles().x, 0, 1e-4);
    EXPECT_NEAR(Angles().y, 90, 1e-4) << "a vertical drag turns nothing";
    EXPECT_TRUE(ctrl().movedSwipe) << "a turning step happened, even with nothing to turn";

    // 10-pixel steps: once the fourth passes the threshold, the whole drag turns.
    Drag({300, 960}, {130, 0}, 13);
    // 130 px at 0.2 degrees each is 26, so the heading goes from 90 to 116 with the reverse
    // setting on or off.
    EXPECT_NEAR(Angles().y, 90 + 130 * 0.2f, 1e-3) << "dragging right turns right";
    // The dust object has to carry the same angles as the camera after a turn.
    ExpectVec(Object("fx_dust_obj").LocalEulerAngles(), Angles());
    Seconds(0.6 + 1.0);
    EXPECT_FLOAT_EQ(Alpha(kFlick), 0);
  }
}

TEST_F(GameScenePrologue, TheTapHintStartsOnceWhenTheAlbumFirstComesIntoView) {
  StartPrologue();
  // Waiting alone must not start the hint; the cover's render flag has to stay false while the
  // heading is still 90.
  Seconds(3);
  EXPECT_FALSE(Controller<WillRenderObj>("Prologue/Album/Cover").onRenderObj);
  EXPECT_FLOAT_EQ(Alpha(kTap), 0) << "the album is behind the player";
  FaceTheAlbum();
  EXPECT_TRUE(Controller<WillRenderObj>("Prologue/Album/Cover").onRenderObj);
  Seconds(1);
  EXPECT_FLOAT_EQ(Alpha(kTap), 1);
  EXPECT_EQ(Caption(kTap), "タップで調べる");
  // The finger presses: smaller than its resting 0.75 during the first 0.6 s of each beat.
  GameObject& finger = Object(std::string(kTap) + "/Finger");
  bool pressed = false;
  // The press is brief, so each frame is sampled and one small scale is remembered. The limit of
  // 0.7 lies below the resting 0.75, so a finger at rest does not count.
  for (int i = 0; i < 96; ++i) {
    Frames(1);
    pressed = pressed || finger.transform.scale.x < 0.7f;
  }
  EXPECT_TRUE(pressed);

  // Away and back again: the hint is not started a second time.
  Object(std::string(kTap) + "/Caption").text->text = "unchanged";
  // Turns 480 px back, which is 96 degrees: from 180 to 84, out of sight of the album. The next 90
  // degrees end at 174, close enough to bring it into view again. Starting the hint writes its
  // caption, so the marker text survives only if no second start happens.
  Drag({900, 960}, {-480, 0}, 48);
  FaceTheAlbum();
  EXPECT_EQ(Caption(kTap), "unchanged");
}

TEST_F(GameScenePrologue, CaptionsFollowThePlayersLanguage) {
  struct Case {
    const char* lang;
    const char* swipe;
    const char* tap;
  };
  const Case cases[] = {{"jp", "スワイプで移動", "タップで調べる"},
                        {"en", "Swipe to look around", "Tap to look closer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    StartPrologue(
        std::string(R"({"createdSaveData": true, "start_comment": true, "selectLang": ")") +
        c.lang + "\"}");
    // Started by hand, because the view still faces away from the album and the hint would not
    // come up by itself.
    hint(kTap).ShowTapFinger();
    EXPECT_EQ(Caption(kFlick), c.swipe);
    EXPECT_EQ(Caption(kTap), c.tap);
  }
  // Switched in the menu while both hints are up: they change at the next frame.
  SaveData& record = Controller<GameManager>("GameManager").saveData;
  // The last pass of the loop ran in English, so this is a real change of language. The record is
  // the running game manager's own, fetched after the final restart.
  record.selectLang = "jp";
  Frames(1);
  EXPECT_EQ(Caption(kFlick), cases[0].swipe);
  EXPECT_EQ(Caption(kTap), cases[0].tap);
}

TEST_F(GameScenePrologue, TheFirstTapOnTheAlbumStepsUpToItAndTheBackButtonReturns) {
  StartPrologue();
  FaceTheAlbum();
  // Kept to check the way back: the turn of 90 degrees from the starting 90 leaves the heading at
  // 180.
  const Vec3 facing = ctrl().newAngle;
  ctrl().OnClickAlbum();
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "book");
  EXPECT_EQ(ctrl().rangeOfMotion, "fixed");
  EXPECT_TRUE(Object("CanvasCamera/BtnBack").activeSelf());
  EXPECT_FALSE(Object("CanvasCamera/BlockPanel").activeSelf()) << "the prologue never blocks";
  EXPECT_TRUE(hint(kTap).onHideTap);
  // Lets the camera move finish before the pose is compared.
  Seconds(1);
  ExpectVec(camera().transform.position, {0, 2.15f, -5.2f});
  ExpectVec(Angles(), {358, 180, 0});
  EXPECT_NEAR(camera().camera->fieldOfView, 53, 1e-3);
  const Vec3 album =
      WorldToScreenPoint(camera(), Object("Prologue/Album").WorldPosition(), engine_->screen());
  EXPECT_NEAR(album.x, 540, 100) << "the album fills the middle of the view";
  EXPECT_NEAR(album.y, 960, 500);
  // A point behind the camera can also project to the middle of the screen; a positive depth rules
  // that out.
  EXPECT_GT(album.z, 0);
  EXPECT_EQ(AlbumAnimator().lastTrigger, "album_idle") << "nothing plays yet";
  // Together with the second above, 1.6 s have passed since the tap, by which time the tap hint
  // must have faded out.
  Seconds(0.6);
  EXPECT_FLOAT_EQ(Alpha(kTap), 0);

  ctrl().OnClickBtnBack();
  EXPECT_EQ(PlaceName(ctrl().cameraLocation), "default");
  EXPECT_EQ(ctrl().rangeOfMotion, "full");
  EXPECT_FALSE(Object("CanvasCamera/BtnBack").activeSelf());
  Seconds(1);
  ExpectVec(camera().transform.position, {0, 2.15f, -4.15f});
  // The heading from before the step comes back, while the pitch returns to level from the
  // close-up's 358.
  ExpectVec(Angles(), {0, facing.y, 0});
  // The tap hint stays dismissed.
  hint(kTap).HideTapEffects_Prologue();
  Seconds(2);
  EXPECT_FLOAT_EQ(Alpha(kTap), 0);
}

TEST_F(GameScenePrologue, TheSecondTapPlaysTheAlbumOpeningAndLeadsIntoRoomOne) {
  StartPrologue();
  // Goes to the album without a tap, so the next click is handled as the second one.
  ctrl().MoveCameraPosition("book");
  Seconds(1);
  ctrl().OnClickAlbum();
  // Input is off while the opening plays, so no touch can interrupt it.
  EXPECT_FALSE(engine_->dispatcher.enabled());
  EXPECT_FALSE(Object("CanvasCamera/BtnBack").activeSelf());
  GameObject& fade = Object("CanvasGame/FadeObject/Fade_Image");
  EXPECT_TRUE(Object("CanvasGame/FadeObject").activeSelf());
  // The overlay is active at once but starts as fully transparent white; its alpha has to reach 1
  // by 7.4 s.
  EXPECT_EQ(fade.image->color, Color(1, 1, 1, 0));

  struct Beat {
    double at;  // seconds since the tap
    const char* trigger;
    bool charging;
  };
  // The rows at 2.1 and 2.3 s enclose the start of the charge particles, which comes slightly
  // after the animator's trigger. By 5.3 s the particles have stopped and the album is opening.
  const Beat beats[] = {{0.1, "album_start", false},
                        {2.1, "album_charge", false},
                        {2.3, "album_charge", true},
                        {5.3, "album_open", false}};
  double now = 0;
  for (const Beat& b : beats) {
    SCOPED_TRACE(b.at);
    // Times count from the tap, so only the difference is waited: 2.1 - 0.1 gives 2 s for the
    // second row. The rows must stay in ascending order.
    Seconds(b.at - now);
    now = b.at;
    EXPECT_EQ(AlbumAnimator().lastTrigger, b.trigger);
    EXPECT_EQ(Object("Prologue/AlbumEffects/fx_charge").particles->playing, b.charging);
  }
  EXPECT_FALSE(Object("Prologue/AlbumEffects/fx_powa").particles->playing);
  ExpectVec(Object("Prologue/Album").transform.position, {0, 2.2f, -6.5f});
  ExpectVec(Object("Prologue/Album").LocalEulerAngles(), {40, 0, 0});
  Seconds(7.4 - now);
  EXPECT_TRUE(Object("Prologue/AlbumEffects/fx_pikapika").particles->playing);
  EXPECT_NEAR(camera().camera->fieldOfView, 16, 1e-3);
  EXPECT_NEAR(fade.image->color.w, 1, 1e-4);
  // 7.4 + 1.9 puts this check at 9.3 s, still in the prologue; 0.1 s later room 1 must be active.
  // The pair pins the scene change to that short interval.
  Seconds(1.9);
  EXPECT_EQ(engine_->activeSceneName(), "GameScenePrologue");
  Seconds(0.1);
  EXPECT_EQ(engine_->activeSceneName(), "GameScene");
}

}  // namespace
}  // namespace paw
