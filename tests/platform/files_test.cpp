// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"

namespace paw {
namespace {

using testing::FileSizeLimit;
using testing::LogCapture;
using testing::Slurp;
using testing::Spit;
using testing::TempDir;

namespace fs = std::filesystem;

// Sets or unsets environment variables for one test and puts them back afterwards.
class EnvOverride {
 public:
  // Saves the present value before changing it, with nullopt for a variable that was not set, so
  // the destructor can tell unset from empty. A null `value` unsets the variable.
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied into a string because a later setenv or unsetenv may invalidate the
    // pointer that getenv returned.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Restores in reverse order: if one name was set twice, its earliest saved value is written last
  // and wins.
  ~EnvOverride() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Names directly inside `dir`, without descending. They are sorted because directory_iterator
// gives no fixed order and the tests compare whole lists.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteFileAtomic, CreatesAndReplacesWholly) {
  TempDir dir;
  const fs::path target = dir.path() / "state.json";
  // The explicit length of 6 is needed: built from the literal alone, the string would end at the
  // NUL after "a".
  const std::string binary("a\0b\r\n\xff", 6);
  // Shorter content after longer must not leave a tail of the old bytes.
  for (const std::string& bytes :
       {std::string(10000, 'x'), std::string("short"), binary, std::string()}) {
    // A marker value shows that success leaves the caller's error string as it was.
    std::string error = "untouched";
    ASSERT_TRUE(WriteFileAtomic(target, bytes, &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(Slurp(target), bytes);
    // The target must be the sole entry, so a helper file left beside it would fail here.
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"state.json"});
  }
}

TEST(WriteFileAtomic, FailuresLeaveNoTraceAndSayWhy) {
  TempDir dir;
  struct Case {
    const char* name;
    fs::path target;
  };
  fs::create_directories(dir.path() / "occupied" / "child");
  const Case cases[] = {
      {"missing directory", dir.path() / "missing" / "file.json"},
      {"target is a directory", dir.path() / "occupied"},
      {"parent is a file", dir.path() / "occupied" / "child" / "x" / "y"},
  };
  // Written before the loop runs, so that the third target has a regular file where its path needs
  // a directory.
  std::ofstream(dir.path() / "occupied" / "child" / "x") << "file";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Entries does not descend, so the listing of the top directory is taken before the call and
    // "occupied" is checked on its own below.
    const auto before = Entries(dir.path());
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(c.target, "bytes", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Entries(dir.path()), before);
    EXPECT_EQ(Entries(dir.path() / "occupied"), std::vector<std::string>{"child"});
    EXPECT_FALSE(WriteFileAtomic(c.target, "bytes"));  // no error string asked for
  }
}

TEST(WriteFileAtomic, FailureMidwayKeepsTheOldContent) {
  TempDir dir;
  const fs::path target = dir.path() / "state.json";
  ASSERT_TRUE(WriteFileAtomic(target, "old content"));
  std::string error;
  {
    // The limit lives in this block alone. 4096 bytes exceed its 16, while the 11 bytes of "old
    // content" were written before it began.
    const FileSizeLimit limit(16);
    EXPECT_FALSE(WriteFileAtomic(target, std::string(4096, 'n'), &error));
  }
  // The message has to name the file that could not be written.
  EXPECT_NE(error.find("state.json"), std::string::npos) << error;
  EXPECT_EQ(Slurp(target), "old content");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"state.json"});
}

TEST(ReadTextFile, ReadsEveryByte) {
  TempDir dir;
  // A byte order mark and a NUL must come back unchanged, and the long tail makes the content far
  // larger than a small read buffer.
  const std::string bytes = std::string("\xef\xbb\xbf{\0}\n", 6) + std::string(100000, 'z');
  ASSERT_TRUE(WriteFileAtomic(dir.path() / "f", bytes));
  EXPECT_EQ(ReadTextFile(dir.path() / "f"), bytes);
  ASSERT_TRUE(WriteFileAtomic(dir.path() / "empty", ""));
  // An empty file yields an empty string, which differs from the nullopt that stands for failure.
  EXPECT_EQ(ReadTextFile(dir.path() / "empty"), std::string());
}

TEST(ReadTextFile, NothingForWhatIsNotAReadableFile) {
  TempDir dir;
  // A directory exists but has no text to give, so it must fail just as a missing path does.
  for (const fs::path& path : {dir.path() / "missing", dir.path()}) {
    SCOPED_TRACE(path.string());
    std::string error;
    EXPECT_EQ(ReadTextFile(path, &error), std::nullopt);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

TEST(DefaultDataDir, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // XDG_DATA_HOME counts only as an absolute path; unset, empty and relative values fall back to
  // HOME. With HOME unset or empty as well, the result is a directory relative to the current one.
  const Case cases[] = {
      {"/xdg/data", "/home/cat", "/xdg/data/pawescape"},
      {nullptr, "/home/cat", "/home/cat/.local/share/pawescape"},
      {"", "/home/cat", "/home/cat/.local/share/pawescape"},
      {"relative/data", "/home/cat", "/home/cat/.local/share/pawescape"},
      {nullptr, nullptr, "./pawescape-data"},
      {"", "", "./pawescape-data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Built anew in each pass, so its destructor puts the real environment back before the next
    // case.
    EnvOverride env;
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), fs::path(c.expected));
  }
}

TEST(EnsureDirectory, CreatesNestedAndAcceptsExisting) {
  TempDir dir;
  const fs::path nested = dir.path() / "a" / "b" / "c";
  std::string error;
  EXPECT_TRUE(EnsureDirectory(nested, &error)) << error;
  EXPECT_TRUE(fs::is_directory(nested));
  // The second call finds the whole chain in place and must still report success.
  EXPECT_TRUE(EnsureDirectory(nested, &error)) << error;
}

TEST(EnsureDirectory, FailsWhereAFileStands) {
  TempDir dir;
  std::ofstream(dir.path() / "file") << "x";
  // The file itself and a path beneath it both fail, and the error names the path asked for, not
  // just the file in the way.
  for (const fs::path& path : {dir.path() / "file", dir.path() / "file" / "below"}) {
    SCOPED_TRACE(path.string());
    std::string error;
    EXPECT_FALSE(EnsureDirectory(path, &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

TEST(DirectoryLock, OneHolderAtATimeUntilItLetsGo) {
  TempDir dir;
  using Outcome = DirectoryLock::Outcome;
  // Held in an optional so that reset() below can end the hold in the middle of the test.
  std::optional<DirectoryLock> first(DirectoryLock::Acquire(dir.path()));
  ASSERT_EQ(first->outcome(), Outcome::Held);
  std::string error;
  // This second attempt comes from the same process, so the lock has to conflict there too and not
  // just between processes.
  EXPECT_EQ(DirectoryLock::Acquire(dir.path(), &error).outcome(), Outcome::HeldElsewhere);
  EXPECT_NE(error.find("in use by another copy of the game"), std::string::npos) << error;
  // Another process sees the hold too, and a process that ends lets go of it.
  const auto inChild = [&] {
    // The child reports its outcome as its exit status. _exit skips the test framework's cleanup,
    // and since it does not return, the temporary lock's destructor does not run: the hold ends
    // with the process.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(static_cast<int>(DirectoryLock::Acquire(dir.path()).outcome()));
    int status = 0;
    ::waitpid(child, &status, 0);
    // waitpid has returned by now, so the child has ended and its hold is gone before the caller
    // goes on.
    return static_cast<Outcome>(WEXITSTATUS(status));
  };
  EXPECT_EQ(inChild(), Outcome::HeldElsewhere);
  first.reset();
  EXPECT_EQ(inChild(), Outcome::Held);
  EXPECT_EQ(DirectoryLock::Acquire(dir.path()).outcome(), Outcome::Held);
}

TEST(DirectoryLock, NoLockFileMeansPlayingUnlocked) {
  TempDir dir;
  TempDir elsewhere;
  std::ofstream(dir.path() / "file") << "x";
  fs::create_directory(dir.path() / "linked");
  // The link dangles: its target does not exist, so opening the lock file for creation through the
  // link would make a file in the other directory.
  fs::create_symlink(elsewhere.path() / "target", dir.path() / "linked" / DirectoryLock::FILE_NAME);
  for (const fs::path& where :
       {dir.path() / "file", dir.path() / "missing", dir.path() / "linked"}) {
    SCOPED_TRACE(where.string());
    std::string error;
    // Unavailable is kept apart from HeldElsewhere: the lock could not be made, which does not
    // mean that someone else holds it.
    EXPECT_EQ(DirectoryLock::Acquire(where, &error).outcome(), DirectoryLock::Outcome::Unavailable);
    EXPECT_NE(error.find(DirectoryLock::FILE_NAME), std::string::npos) << error;
  }
  EXPECT_FALSE(fs::exists(elsewhere.path() / "target")) << "no lock file made through a link";
}

}  // namespace
}  // namespace paw
