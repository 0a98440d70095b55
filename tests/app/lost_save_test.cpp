// SPDX-License-Identifier: GPL-3.0-or-later
// A save file the game cannot read is told on the title, once, with the name it was kept
// under; one it cannot even move aside is told too, since this run then saves nothing.

#include <gtest/gtest.h>
#include <sys/fsuid.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "platform/state_report.h"
#include "support/files.h"

namespace paw {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::Spit;
using testing::TempDir;

// What the title's notice says after booting over `dir`; "" when it is not shown.
std::string NoticeAfterBoot(const fs::path& dir, const std::string& language) {
  AppOptions options;
  options.dataDir = dir.string();
  options.systemLang = language;
  auto app = App::Boot(options, true);
  if (!app) return "(no boot)";
  Engine& engine = app->engine();
  const StateReport report = engine.Report();
  GameObject* notice = engine.world.Find("Canvas/LostSave");
  const bool shown = notice && notice->activeInHierarchy();
  EXPECT_EQ(shown, report.message.has_value());
  return shown ? engine.world.Find("Canvas/LostSave/Text")->text->text : "";
}

TEST(LostSaveNotice, ToldOnceWithTheKeptNameInThePlayersLanguage) {
  TempDir dir;
  const fs::path save = dir.path() / ".savedata.json";
  LogCapture log;
  Spit(save, "{\"gameChap");
  EXPECT_EQ(NoticeAfterBoot(dir.path(), "en"),
            "The save data could not be read, so a new game begins.\n"
            "The old file was kept as .savedata.json.corrupt.");
  // The next launch finds the new record: nothing to tell.
  EXPECT_EQ(NoticeAfterBoot(dir.path(), "en"), "");
  // A second loss is kept beside the first, under the next name.
  Spit(save, "[]");
  EXPECT_EQ(NoticeAfterBoot(dir.path(), "ja"),
            "セーブデータを読み込めなかったため、新しく始めます。\n"
            "元のファイルは .savedata.json.corrupt-2 として残しました。");
  EXPECT_TRUE(fs::exists(dir.path() / ".savedata.json.corrupt-2"));
}

TEST(LostSaveNotice, ASymlinkLoopIsToldLikeAnyUnreadableSave) {
  TempDir dir;
  fs::create_symlink(".savedata.json", dir.path() / ".savedata.json");
  LogCapture log;
  EXPECT_EQ(NoticeAfterBoot(dir.path(), "en"),
            "The save data could not be read, so a new game begins.\n"
            "The old file was kept as .savedata.json.corrupt.");
  EXPECT_TRUE(fs::is_symlink(dir.path() / ".savedata.json.corrupt"));
}

TEST(LostSaveNotice, AFileThatCannotBeMovedAsideIsToldAsNotSaving) {
  TempDir dir;
  const fs::path save = dir.path() / ".savedata.json";
  Spit(save, "not a record");
  // Read as user nobody (the tests run as root, who may rename anything): the folder allows
  // reading the file but not moving it.
  fs::permissions(dir.path(),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(save, fs::perms::owner_all | fs::perms::others_read);
  LogCapture log;
  std::string notice;
  ::setfsgid(65534);
  ::setfsuid(65534);
  notice = NoticeAfterBoot(dir.path(), "en");
  ::setfsuid(0);
  ::setfsgid(0);
  EXPECT_EQ(notice,
            "The save data could not be read, nor moved aside.\n"
            "Progress will not be saved until the game restarts.");
  EXPECT_TRUE(fs::exists(save));
  EXPECT_FALSE(fs::exists(dir.path() / ".savedata.json.corrupt"));
}

}  // namespace
}  // namespace paw
