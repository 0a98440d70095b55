#include "save/save_file.h"

#include <gtest/gtest.h>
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

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    static int serial = 0;
    path_ = fs::temp_directory_path() /
            ("paw-save-file-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture()
      : previous_(SetLogSink([this](std::string_view line) { lines.emplace_back(line); })) {}
  ~LogCapture() { SetLogSink(std::move(previous_)); }
  std::vector<std::string> lines;

 private:
  LogSink previous_;
};

// Makes writes past `bytes` fail with EFBIG, to break a save in the middle of writing.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Spit(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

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
    const fs::path aside = dir.path() / ".savedata.json.corrupt";
    Spit(aside, "an older corrupt file");
    Spit(file.path(), bytes);
    LogCapture log;

    EXPECT_EQ(file.Read(), std::nullopt);
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(Slurp(aside), bytes);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(".savedata.json.corrupt"), std::string::npos) << log.lines[0];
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
