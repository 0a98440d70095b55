// SPDX-License-Identifier: GPL-3.0-or-later
// Saves failing in the real game: progress crosses scene changes in memory, the player hears
// of it once, and the file catches up when the directory comes back.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/state_report.h"
#include "save/save_store.h"
#include "scenes/title.h"
#include "shell/game_manager.h"
#include "support/files.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotSavingEn = "Progress cannot be saved right now.\nThe game keeps trying.";
constexpr const char* kSavingAgainEn = "Progress is being saved again.";

class FailingSaves : public testing::GameFixture {
 protected:
  ~FailingSaves() override {
    // The directory comes back before the engine is torn down, and the engine is torn down here so
    // that it ends while the capture below is still alive.
    Mend();
    // The run's summary of failed saves goes to the log as the engine ends.
    const testing::LogCapture quiet;
    engine_.reset();
  }
  GameManager& gm() { return Controller<GameManager>("GameManager"); }
  // A regular file takes the data directory's place: every save fails, root's too.
  void Break() {
    // The directory has to move away before a file can take its name; its contents wait under the
    // aside path for Mend.
    fs::rename(dataDir_, Aside());
    testing::Spit(dataDir_, "not a directory");
  }
  void Mend() {
    // Does nothing while the real directory is in place, so a call without a Break before it is
    // harmless.
    if (!fs::is_regular_file(dataDir_)) return;
    fs::remove(dataDir_);
    fs::rename(Aside(), dataDir_);
  }
  fs::path Aside() const { return fs::path(dataDir_.string() + "-aside"); }
  // Reads the file and not the run's record, so it shows what was really written; -1 stands for a
  // file that cannot be read.
  int ChapterOnDisk() {
    const auto bytes = ReadTextFile(dataDir_ / SaveFile::FILE_NAME);
    return bytes ? ParseSaveData(*bytes).data.gameChapter : -1;
  }
  std::string Message() { return engine_->Report().message.value_or(""); }
  void Dismiss() {
    // The key is only queued here; the frame that follows takes it.
    engine_->input.QueueKeyDown();
    Frames(1);
  }
  void Go(const std::string& scene) {
    // A failed ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_TRUE(engine_->LoadSceneNow(scene));
    Seconds(2.1);
  }
};

TEST_F(FailingSaves, ProgressCrossesSceneChangesAndReachesTheDiskWhenTheDirectoryIsBack) {
  testing::LogCapture log;
  PlayRecord({{"gameSceneName", "GameScene"}, {"gameChapter", 4}}, "GameScene");
  Break();
  gm().ChangeGameChapter(8);
  Frames(1);
  EXPECT_EQ(Message(), kNotSavingEn);
  Dismiss();
  // A second change while saving still fails must not bring the message back.
  gm().ChangeGameChapter(9);
  Frames(2);
  EXPECT_EQ(Message(), "") << "told once";

  // Menu, title, continue: the progress is the run's, not the stale file's.
  Go("Title");
  EXPECT_EQ(Controller<Title>("TitleController").saveData.gameChapter, 9);
  EXPECT_EQ(Message(), "") << "nothing new to tell on the title";
  Go("GameScene");
  EXPECT_EQ(gm().saveData.gameChapter, 9);
  Go("Movie2");
  Go("GameScene2");
  EXPECT_EQ(gm().saveData.gameChapter, 38) << "room 2 points the hint at its first puzzle";
  EXPECT_EQ(Message(), "");

  Mend();
  // Putting the directory back writes nothing by itself: the file still holds the 4 from
  // PlayRecord. The retry comes after kRetrySeconds, with 0.1 s to spare, and writes 38, the
  // chapter of the moment, not the 8 or 9 that failed earlier.
  EXPECT_EQ(ChapterOnDisk(), 4);
  Seconds(SaveStore::kRetrySeconds + 0.1);
  EXPECT_EQ(ChapterOnDisk(), 38);
  EXPECT_EQ(Message(), kSavingAgainEn);
}

TEST_F(FailingSaves, TheNoticeWaitsForWhatTheSceneIsShowing) {
  // Each case pairs something that occupies the screen with the action that ends it. Only the
  // first is itself a message, so only there is a text expected while the notice waits.
  const struct {
    const char* why;
    std::function<void()> show, clear;
    std::string showing;  // the message meanwhile
  } cases[] = {
      {"a device's message", [this] { gm().DisplayMessage("何もない", "Nothing here."); },
       [this] { Dismiss(); }, "Nothing here."},
      {"the zoom view", [this] { gm().onZoomMode = true; }, [this] { gm().onZoomMode = false; },
       ""},
      {"a help dialog", [this] { gm().ShowDialog(2); }, [this] { gm().HideDialog(); }, ""},
  };
  testing::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Undoes the Break of the case before, so that PlayRecord has a real directory for its record.
    Mend();
    PlayRecord({{"gameSceneName", "GameScene"}}, "GameScene");
    c.show();
    Break();
    gm().ChangeGameChapter(3);
    // Ten frames give the notice ample chance to appear too early; after the clear it has a single
    // frame.
    Frames(10);
    EXPECT_EQ(Message(), c.showing);
    c.clear();
    Frames(1);
    EXPECT_EQ(Message(), kNotSavingEn);
  }
}

TEST_F(FailingSaves, AStartWithAnUnusableDirectoryPlaysTheIntroductionOnceAndKeepsTheChapter) {
  testing::LogCapture log;
  // Broken before Start, so there is no record to read and the whole run lives in memory.
  Break();
  Start("Title", "en");
  EXPECT_EQ(Message(), kNotSavingEn) << "the title tells it on its notice";
  Go("GameScenePrologue");
  EXPECT_TRUE(Object("CanvasGame/Dialog/Dialog_album").activeInHierarchy());
  EXPECT_EQ(Message(), "") << "already told on the title";
  gm().HideDialog();
  gm().ChangeGameChapter(1);
  Go("GameScene");
  EXPECT_FALSE(Object("CanvasGame/Dialog").activeInHierarchy()) << "the introduction runs once";
  EXPECT_EQ(gm().saveData.gameChapter, 1);
  EXPECT_EQ(gm().saveData.gameSceneName, "GameScene");
}

}  // namespace
}  // namespace paw
