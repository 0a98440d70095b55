#include "save/save_file.h"

#include <gtest/gtest.h>

#include "support/files.h"
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log.h"

namespace paw {
namespace {

using testing::FileSizeLimit;
using testing::LogCapture;
using testing::Slurp;
using testing::Spit;
using testing::TempDir;

namespace fs = std::filesystem;

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

SaveData Progressed() {
  SaveData data;
  data.createdSaveData = true;
  data.gameSceneName = "GameScene2";
  data.gameChapter = 27;
  data.bookDialPos = {0, 2, 1, 0, 2};
  data.itemBone = {"used", "get", ""};
  return data;
}

TEST(SaveFile, PathIsTheHiddenFileInTheDataDirectory) {
  EXPECT_EQ(SaveFile("/data/dir").path(), fs::path("/data/dir/.savedata.json"));
}

TEST(SaveFile, FirstLaunchHasNothingToRead) {
  TempDir dir;
  SaveFile file(dir.path());
  LogCapture log;
  EXPECT_FALSE(file.Exists());
  EXPECT_EQ(file.Read(), std::nullopt);
  EXPECT_TRUE(Entries(dir.path()).empty());
}

TEST(SaveFile, WrittenRecordReadsBackAndIsTheFileForm) {
  TempDir dir;
  SaveFile file(dir.path());
  ASSERT_TRUE(file.Write(Progressed()));
  EXPECT_TRUE(file.Exists());
  EXPECT_EQ(Slurp(file.path()), SerializeSaveData(Progressed()));
  EXPECT_EQ(file.Read(), Progressed());
  // A second owner (the next scene) sees the same record through the file alone.
  EXPECT_EQ(SaveFile(dir.path()).Read(), Progressed());
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{".savedata.json"});
}

TEST(SaveFile, SavingTwiceGivesIdenticalBytes) {
  TempDir dir;
  SaveFile file(dir.path());
  ASSERT_TRUE(file.Write(Progressed()));
  const std::string first = Slurp(file.path());
  ASSERT_TRUE(file.Write(Progressed()));
  EXPECT_EQ(Slurp(file.path()), first);
  EXPECT_NE(first.back(), '\n');
}

TEST(SaveFile, GarbageIsKeptAsideAndNotRead) {
  const std::string garbage[] = {"", "{\"gameChapter\":", "[1,2,3]", "\x89PNG\r\n\x1a\n"};
  for (const auto& bytes : garbage) {
    SCOPED_TRACE(bytes);
    TempDir dir;
    SaveFile file(dir.path());
    const fs::path older = dir.path() / ".savedata.json.corrupt";
    const fs::path aside = dir.path() / ".savedata.json.corrupt-2";
    Spit(older, "an older corrupt file");
    Spit(file.path(), bytes);
    LogCapture log;

    EXPECT_EQ(file.Read(), std::nullopt);
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(Slurp(aside), bytes);
    EXPECT_EQ(Slurp(older), "an older corrupt file");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(".savedata.json.corrupt-2"), std::string::npos) << log.lines[0];
    // The caller starts over with a new record, which must then save normally.
    EXPECT_TRUE(file.Write(SaveData{}));
    EXPECT_EQ(file.Read(), SaveData{});
  }
}

TEST(SaveFile, RepairsAreLoggedOnOneLine) {
  TempDir dir;
  SaveFile file(dir.path());
  std::string text = SerializeSaveData(Progressed());
  const std::string chapter = "\"gameChapter\":27";
  text.replace(text.find(chapter), chapter.size(), "\"gameChapter\":\"27\"");
  text.replace(text.find(",\"itemBook\":\"\""), 14, "");
  Spit(file.path(), text);
  LogCapture log;

  SaveData expected = Progressed();
  expected.gameChapter = 0;
  EXPECT_EQ(file.Read(), expected);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("gameChapter"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("itemBook"), std::string::npos) << log.lines[0];
  EXPECT_TRUE(file.Exists());
}

TEST(SaveFile, WriteIntoMissingDirectoryFailsAndSaysWhere) {
  TempDir dir;
  const fs::path missing = dir.path() / "not" / "there";
  SaveFile file(missing);
  LogCapture log;
  EXPECT_FALSE(file.Write(Progressed()));
  EXPECT_FALSE(fs::exists(missing));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(file.path().string()), std::string::npos) << log.lines[0];
}

TEST(SaveFile, WriteOverADirectoryFailsWithoutThrowing) {
  TempDir dir;
  SaveFile file(dir.path());
  fs::create_directory(file.path());
  fs::create_directory(file.path() / "inside");
  LogCapture log;
  EXPECT_FALSE(file.Write(Progressed()));
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{".savedata.json"});
  LogCapture quiet;
  EXPECT_EQ(file.Read(), std::nullopt);
}

TEST(SaveFile, WriteFailingMidwayLeavesTheOldSaveAndRetriesLater) {
  TempDir dir;
  SaveFile file(dir.path());
  ASSERT_TRUE(file.Write(SaveData{}));
  const std::string old = Slurp(file.path());
  LogCapture log;
  {
    const FileSizeLimit limit(64);
    EXPECT_FALSE(file.Write(Progressed()));
  }
  EXPECT_EQ(Slurp(file.path()), old);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{".savedata.json"});
  EXPECT_EQ(log.lines.size(), 1u);

  ASSERT_TRUE(file.Write(Progressed()));
  EXPECT_EQ(file.Read(), Progressed());
}

}  // namespace
}  // namespace paw
