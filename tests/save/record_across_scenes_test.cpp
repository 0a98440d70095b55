// SPDX-License-Identifier: GPL-3.0-or-later
// The real game's record over a run of scene changes: read (and said in the log) once, at
// launch; written behind the game, and on disk whenever the title comes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/files.h"
#include "save/save_store.h"
#include "shell/game_manager.h"
#include "support/files.h"
#include "support/game_fixture.h"

namespace paw {
namespace {

class RecordAcrossScenes : public testing::GameFixture {
 protected:
  void Go(const std::string& scene) {
    ASSERT_TRUE(engine_->LoadSceneNow(scene));
    Seconds(2.1);
  }
  int ChapterOnDisk() {
    const auto bytes = ReadTextFile(dataDir_ / SaveFile::FILE_NAME);
    return bytes ? ParseSaveData(*bytes).data.gameChapter : -1;
  }
};

TEST_F(RecordAcrossScenes, IsReadOnceAtLaunchAndOnDiskWheneverTheTitleComesBack) {
  testing::LogCapture log;
  SaveData record = Played();
  record.gameSceneName = "GameScene";
  record.gameChapter = 4;
  WriteData(".savedata.json", SerializeSaveData(record));
  Start("Title");
  SaveStore::Of(*engine_).WriteBehind();
  Seconds(1);
  // Each room sets a chapter just before leaving; 0 on the title: it only checks the file.
  const struct {
    const char* scene;
    int chapter;
  } steps[] = {{"GameScene", 9}, {"Title", 0}, {"GameScene2", 40}, {"Title", 0}};
  int chapter = 4;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.scene);
    Go(step.scene);
    if (step.chapter == 0) {
      EXPECT_EQ(ChapterOnDisk(), chapter) << "the title waits for the last save";
    } else {
      Controller<GameManager>("GameManager").ChangeGameChapter(chapter = step.chapter);
    }
  }
  engine_.reset();
  EXPECT_EQ(ChapterOnDisk(), chapter);
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& line) {
                            return line.find("save loaded; scene to resume") != std::string::npos;
                          }),
            1);
}

}  // namespace
}  // namespace paw
