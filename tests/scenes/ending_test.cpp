// SPDX-License-Identifier: GPL-3.0-or-later
// The two ending scenes, loaded from their real scene files, and the way back to the title.

#include <gtest/gtest.h>

#include <string>

#include "audio/sound_manager.h"
#include "platform/files.h"
#include "save/save_data.h"
#include "scenes/clear_scene.h"
#include "scenes/normal_end.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

// Starts each ending from a save record written to disk and follows it by frame number through its
// opening, the tap that leaves it and the fade to the title. Arrive writes the files and then
// starts the scene, so anything a test wants on disk must be there before that call. Most checks
// sit on either side of one exact frame, which makes the frames spent by TapScreen part of the
// arithmetic.
constexpr float kTolerance = 1e-3f;

struct Ending {
  std::string scene;
  std::string controller;
  int lockedFrames;   // input stays disabled this long after the scene starts
  std::string panel;  // the panel that fades in
};
// At 60 frames a second the two openings last 2 s and 5 s.
const Ending kTrue{"GameClear", "ClearController", 120, "Canvas/Congrats"};
const Ending kNormal{"GameClear_normal", "EndingController", 300, "Canvas/EndingText"};

class EndingTest : public testing::GameFixture {
 protected:
  // The true door has stored the record and, for the true ending, the clear flag.
  void Arrive(const Ending& e, bool cleared) {
    SaveData record;
    record.createdSaveData = true;
    record.gameSceneName = "GameScene2";
    record.endingName = cleared ? "trueEnd" : "normal";
    WriteData(".savedata.json", SerializeSaveData(record));
    if (cleared) WriteData("preferences.json", R"({"check_gameclear": "gameclear"})");
    Start(e.scene);
  }
  // A player's tap in the middle of the screen.
  void TapScreen() {
    // The press and the release each get a frame of their own, so a tap costs two frames and takes
    // effect in the second.
    engine_->input.QueuePointerDown({540, 960});
    Frames(1);
    engine_->input.QueuePointerUp({540, 960});
    Frames(1);
  }
  // A file that does not exist reads as an empty string, so a comparison before and after also
  // catches one being created.
  std::string SavedBytes() { return ReadTextFile(dataDir_ / ".savedata.json").value_or(""); }
  std::string PreferenceBytes() { return ReadTextFile(dataDir_ / "preferences.json").value_or(""); }
};

TEST_F(EndingTest, InputStaysDisabledForTheOpeningThenATapIsAccepted) {
  for (const Ending& e : {kTrue, kNormal}) {
    Arrive(e, &e == &kTrue);
    EXPECT_FALSE(engine_->dispatcher.enabled()) << e.scene;
    // Released one frame before the end of the window: refused, and it starts nothing.
    Frames(e.lockedFrames - 3);
    // For a window of 120 frames, 117 have run and the tap takes two, so the release falls on
    // frame 119. One more frame reaches 120 and opens input.
    TapScreen();
    EXPECT_FALSE(engine_->dispatcher.enabled()) << e.scene << " one frame early";
    Frames(1);
    EXPECT_TRUE(engine_->dispatcher.enabled()) << e.scene;
    TapScreen();
    EXPECT_FALSE(engine_->dispatcher.enabled()) << e.scene << ": the tap starts the way out";
    EXPECT_TRUE(Object("Canvas/Fade").activeSelf()) << e.scene;
  }
}

TEST_F(EndingTest, TrueEndingSettlesThePanelOutOfAWhiteFlash) {
  Arrive(kTrue, true);
  GameObject& panel = Object(kTrue.panel);
  GameObject& fade = Object("Canvas/Fade");
  EXPECT_EQ(SoundManager::instance->TakePlayedNames(), std::vector<std::string>{"clear"});
  EXPECT_TRUE(fade.activeSelf());
  struct Moment {
    int frame;
    float scale;
    float alpha;
    float flash;
  };
  // From 1 s to 2 s the panel shrinks and shows with the default ease (out-quad).
  for (const Moment& m : {Moment{0, 1.2f, 0, 1}, Moment{60, 1.2f, 0, 0.5f},
                          Moment{90, 1.05f, 0.75f, 0.25f}, Moment{120, 1, 1, 0}}) {
    Frames(m.frame - static_cast<int>(engine_->clock.frameCount));
    EXPECT_NEAR(panel.transform.scale.x, m.scale, kTolerance) << m.frame;
    EXPECT_NEAR(panel.group->alpha, m.alpha, kTolerance) << m.frame;
    EXPECT_NEAR(fade.image->color.w, m.flash, kTolerance) << m.frame;
    // Alpha is replaced by 1 on purpose, since it was checked above; this looks only at the colour
    // staying white.
    EXPECT_EQ(Color(fade.image->color.x, fade.image->color.y, fade.image->color.z, 1),
              Color(1, 1, 1, 1));
  }
  EXPECT_FALSE(fade.activeSelf());
}

TEST_F(EndingTest, NormalEndingShowsItsTextWithTheJingleAtTwoSeconds) {
  Arrive(kNormal, false);
  GameObject& panel = Object(kNormal.panel);
  // Throws away what was played during the load, so that the next two checks concern the jingle
  // alone.
  SoundManager::instance->TakePlayedNames();
  Frames(119);
  EXPECT_TRUE(SoundManager::instance->TakePlayedNames().empty());
  EXPECT_EQ(panel.group->alpha, 0);
  Frames(1);
  EXPECT_EQ(SoundManager::instance->TakePlayedNames(), std::vector<std::string>{"clear"});
  // The text takes 180 frames from frame 120 on, so it is fully shown at frame 300, when input
  // opens.
  Frames(90);
  EXPECT_NEAR(panel.group->alpha, 0.75f, kTolerance) << "out-quad halfway";
  Frames(90);
  EXPECT_NEAR(panel.group->alpha, 1, kTolerance);
}

TEST_F(EndingTest, LoadTitleSceneFadesToBlackForExactlyOneSecond) {
  for (const Ending& e : {kTrue, kNormal}) {
    Arrive(e, &e == &kTrue);
    Frames(e.lockedFrames);
    // Read before the tap, so the comparison below covers just the way out.
    const std::string saved = SavedBytes();
    const std::string preferences = PreferenceBytes();
    TapScreen();
    GameObject& fade = Object("Canvas/Fade");
    EXPECT_EQ(Color(fade.image->color.x, fade.image->color.y, fade.image->color.z, 1),
              Color(0, 0, 0, 1));
    // The release frame was the first of the fade, so 29 more make 30 of 60 and half the black.
    // Another 29 reach 59, still in the ending, and the last one loads the title.
    Frames(29);
    EXPECT_NEAR(fade.image->color.w, 0.5f, kTolerance) << e.scene << " linear";
    if (&e == &kNormal) {
      EXPECT_NEAR(Object(e.panel).group->alpha, 0.25f, kTolerance)
          << "the text fades out alongside";
    }
    Frames(29);
    EXPECT_EQ(engine_->activeSceneName(), e.scene) << "one frame early";
    EXPECT_EQ(SavedBytes(), saved) << e.scene << " writes no record";
    EXPECT_EQ(PreferenceBytes(), preferences) << e.scene << " writes no preferences";
    Frames(1);
    EXPECT_EQ(engine_->activeSceneName(), "Title") << e.scene;
  }
}

TEST_F(EndingTest, TheTitleAfterwardsShowsTheStageOfTheEndingReached) {
  for (const Ending& e : {kTrue, kNormal}) {
    const bool cleared = &e == &kTrue;
    Arrive(e, cleared);
    Frames(e.lockedFrames);
    TapScreen();
    // The fade needs 59 frames after the tap, so 60 are enough to be in the title.
    Frames(60);
    ASSERT_EQ(engine_->activeSceneName(), "Title");
    EXPECT_EQ(Object("Canvas/ClearText").activeSelf(), cleared) << e.scene;
    EXPECT_EQ(Object("Canvas/Stage").activeSelf(), !cleared) << e.scene;
  }
}

TEST_F(EndingTest, NormalEndingSkyBreathesBetweenItsTwoColours) {
  Arrive(kNormal, false);
  const Color one{0.196f, 0.177f, 0.255f, 1};
  const Color two{0.24f, 0.19f, 0.27f, 1};
  struct Sky {
    int frame;
    Color color;
  };
  // The colour reaches a new end every 300 frames and the pattern repeats after 900: one, two,
  // one. The step from 900 to 1200 therefore starts and ends on the same colour, and 1500 matches
  // 600.
  for (const Sky& s :
       {Sky{300, one}, Sky{600, two}, Sky{900, one}, Sky{1200, one}, Sky{1500, two}}) {
    Frames(s.frame - static_cast<int>(engine_->clock.frameCount));
    const Color c = Object("Main Camera").camera->background;
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(c[i], s.color[i], kTolerance) << s.frame << " [" << i << "]";
  }
}

}  // namespace
}  // namespace paw
