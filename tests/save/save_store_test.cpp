// SPDX-License-Identifier: GPL-3.0-or-later
// The run's record under real disk faults: what the player did is held while the directory
// is read-only, removed, a file or full, and reaches the disk once it can.

#include "save/save_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/files.h"
#include "support/files.h"

namespace paw {
namespace {

namespace fs = std::filesystem;
using testing::AsNobody;
using testing::FileSizeLimit;
using testing::LogCapture;
using testing::Spit;
using testing::TempDir;
using News = SaveStore::News;

// The records differ only in their chapter, so one number is enough to tell which save is in
// memory and which reached the disk.
SaveData AtChapter(int chapter) {
  SaveData record;
  record.createdSaveData = true;
  record.gameChapter = chapter;
  return record;
}

// A data directory that can be made to fail in each way a player's disk does.
class Disk {
 public:
  enum class Fault { ReadOnly, Removed, AFileInItsPlace, Full };

  // The data directory lies one level below the temporary root, so it can be removed or renamed
  // while the root stays. root_ has to be declared before dir_, which is initialized from it.
  Disk() : dir_(root_.path() / "data") { fs::create_directories(dir_); }
  // Undoes a fault still in force when a test ends, before the members are destroyed and the root
  // is cleaned up.
  ~Disk() { Mend(); }
  const fs::path& dir() const { return dir_; }

  // Only one fault is remembered, so a second Break needs a Mend first.
  void Break(Fault fault) {
    fault_ = fault;
    switch (fault) {
      case Fault::ReadOnly:
        // Without write permission no file can be created or renamed in the directory. The
        // permissions are set before the identity changes, because another user could not change
        // them; Mend goes the other way round for the same reason.
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        nobody_.emplace();
        break;
      case Fault::Removed:
        fs::remove_all(dir_);
        break;
      case Fault::AFileInItsPlace:
        // The directory is moved rather than deleted, so the last good save is there again after
        // Mend.
        fs::rename(dir_, root_.path() / "aside");
        Spit(dir_, "not a directory");
        break;
      case Fault::Full:
        // With a limit of 0 no file can take a single byte, so writes fail as on a full disk while
        // existing files stay readable.
        full_.emplace(0);
        break;
    }
  }
  void Mend() {
    // Makes Mend harmless without a fault, as when the destructor runs after a test has already
    // mended.
    if (!fault_) return;
    switch (*fault_) {
      case Fault::ReadOnly:
        nobody_.reset();
        fs::permissions(dir_, fs::perms::owner_all);
        break;
      // Nothing is restored here: the store makes the directory again by itself when it next
      // saves.
      case Fault::Removed:
        break;
      case Fault::AFileInItsPlace:
        // A directory cannot be renamed over a regular file, so the file has to go first.
        fs::remove(dir_);
        fs::rename(root_.path() / "aside", dir_);
        break;
      case Fault::Full:
        full_.reset();
        break;
    }
    fault_.reset();
  }
  // The chapter of the record on disk; -1 when there is none.
  int ChapterOnDisk() const {
    // Reads the file directly instead of through SaveFile, whose Read may move files aside or
    // delete temporaries and so change what is being checked.
    const auto bytes = ReadTextFile(dir_ / SaveFile::FILE_NAME);
    return bytes ? ParseSaveData(*bytes).data.gameChapter : -1;
  }

 private:
  TempDir root_;
  fs::path dir_;
  std::optional<Fault> fault_;
  std::optional<AsNobody> nobody_;
  std::optional<FileSizeLimit> full_;
};

TEST(SaveStore, ProgressMadeWhileSavesFailIsHeldAndWrittenOnceTheDirectoryComesBack) {
  using Fault = Disk::Fault;
  // Fault::Removed is not in the table because a save mends that one itself, as the next test
  // shows.
  const struct {
    const char* why;
    Fault fault;
  } cases[] = {
      {"read-only", Fault::ReadOnly},
      {"a file where the directory was", Fault::AFileInItsPlace},
      {"disk full", Fault::Full},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Disk disk;
    LogCapture log;
    SaveStore store(disk.dir());
    ASSERT_TRUE(store.Save(AtChapter(1)));

    disk.Break(c.fault);
    EXPECT_FALSE(store.Save(AtChapter(2)));
    EXPECT_TRUE(store.owed());
    EXPECT_EQ(store.record().gameChapter, 2);
    // The next save tries again, with the newer record.
    EXPECT_FALSE(store.Save(AtChapter(3)));
    EXPECT_EQ(store.record().gameChapter, 3);
    // Retries on the clock: the first poll only starts the wait.
    store.Poll(10.0);
    // Retries are two seconds apart. The poll at 10.0 starts the wait, 11.9 is too early and 12.0
    // tries again; after that failure the next try is due at 14.0, not at 13.9.
    store.Poll(11.9);
    EXPECT_EQ(store.counts().retried, 0);
    store.Poll(12.0);
    EXPECT_EQ(store.counts().retried, 1);
    // Two refused saves and one failed retry. The successful retry at 14.0 raises retried to 2 but
    // leaves this at 3.
    EXPECT_EQ(store.counts().failed, 3);

    disk.Mend();
    EXPECT_EQ(disk.ChapterOnDisk(), 1) << "a failed save leaves the last good file alone";
    store.Poll(13.9);
    EXPECT_TRUE(store.owed());
    store.Poll(14.0);
    EXPECT_FALSE(store.owed());
    EXPECT_EQ(disk.ChapterOnDisk(), 3);
    EXPECT_EQ(store.counts().retried, 2);
    EXPECT_EQ(store.counts().failed, 3);
    // One log line for the outage (not one per attempt), one for its end.
    EXPECT_EQ(log.lines.size(), 2u);
  }
}

TEST(SaveStore, ARemovedDataDirectoryIsMadeAgainAtTheSaveThatFindsItGone) {
  Disk disk;
  LogCapture log;
  SaveStore store(disk.dir());
  ASSERT_TRUE(store.Save(AtChapter(1)));
  disk.Break(Disk::Fault::Removed);
  EXPECT_TRUE(store.Save(AtChapter(2)));
  EXPECT_EQ(disk.ChapterOnDisk(), 2);
  EXPECT_EQ(store.counts().remade, 1);
  EXPECT_EQ(store.TakeNews(), News::None) << "nothing was lost, nothing to tell";
}

// News is the difference between what the player last heard and how things stand now. In "x n o x
// - o a" the player hears of the failure; saving then works and fails again before the next
// telling, so nothing has changed for them. Only the last success is news.
TEST(SaveStore, ThePlayerIsToldOnceWhenSavingStopsAndOnceWhenItWorksAgain) {
  // x: a save that fails, o: one that succeeds; then what the player is told next:
  // n not saving, a saving again, - nothing.
  const struct {
    const char* why;
    const char* steps;
  } cases[] = {
      {"however many saves fail, one telling", "xxx n xx -"},
      {"mended before the player heard: nothing at all", "x o -"},
      {"each change once", "x n o a o -"},
      {"failing again before hearing it works: still not saving", "x n o x - o a"},
      {"a second outage is told again", "x n o a x n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.why) + ": " + c.steps);
    Disk disk;
    LogCapture log;
    SaveStore store(disk.dir());
    // Keeps a run of equal steps from breaking or mending the disk twice. Spaces in the steps fall
    // through to default.
    bool broken = false;
    int chapter = 0;
    for (const char* step = c.steps; *step != '\0'; ++step) {
      switch (*step) {
        case 'x':
          if (!broken) disk.Break(Disk::Fault::AFileInItsPlace);
          broken = true;
          EXPECT_FALSE(store.Save(AtChapter(++chapter)));
          break;
        case 'o':
          if (broken) disk.Mend();
          broken = false;
          EXPECT_TRUE(store.Save(AtChapter(++chapter)));
          break;
        case 'n':
          EXPECT_EQ(store.TakeNews(), News::NotSaving) << step - c.steps;
          break;
        case 'a':
          EXPECT_EQ(store.TakeNews(), News::SavingAgain) << step - c.steps;
          break;
        case '-':
          EXPECT_EQ(store.TakeNews(), News::None) << step - c.steps;
          break;
        default:
          break;
      }
    }
  }
}

TEST(SaveStore, TheFileIsReadOnceARunAndNeverAgain) {
  Disk disk;
  LogCapture log;
  SaveStore store(disk.dir());
  EXPECT_FALSE(store.opened());
  // Written after the store was constructed and still found by Open, so the constructor does not
  // read the file.
  ASSERT_TRUE(SaveFile(disk.dir()).Write(AtChapter(7)));
  EXPECT_EQ(store.Open(), SaveFile::LoadResult::Loaded);
  EXPECT_EQ(store.record().gameChapter, 7);
  // Whatever lies on disk later (an older file a failed save left there) is not read back.
  ASSERT_TRUE(SaveFile(disk.dir()).Write(AtChapter(2)));
  EXPECT_EQ(store.Open(), SaveFile::LoadResult::Loaded);
  EXPECT_EQ(store.record().gameChapter, 7);

  // This directory does not exist, which counts as a first launch: NoFile and a default record.
  SaveStore fresh(disk.dir() / "empty");
  EXPECT_EQ(fresh.Open(), SaveFile::LoadResult::NoFile);
  EXPECT_TRUE(fresh.opened());
  EXPECT_EQ(fresh.record(), SaveData{});
}

TEST(SaveStore, ADamagedFileThatCannotBeMovedIsNeverSavedOverNorToldAsAFailingSave) {
  Disk disk;
  const fs::path file = disk.dir() / SaveFile::FILE_NAME;
  Spit(file, "not a record");
  fs::permissions(disk.dir(),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  // Other users may read the file, so it is its content that makes it damaged, while the
  // directory's permissions keep it from being moved.
  fs::permissions(file, fs::perms::owner_all | fs::perms::others_read);
  LogCapture log;
  SaveStore store(disk.dir());
  {
    const AsNobody nobody;
    EXPECT_EQ(store.Open(), SaveFile::LoadResult::Damaged);
  }
  EXPECT_FALSE(store.Save(AtChapter(3)));
  // Nothing is owed because this is a refusal, not a failed write: trying again later would not
  // help.
  EXPECT_FALSE(store.owed());
  EXPECT_EQ(store.TakeNews(), News::None) << "the title's notice has said so";
  EXPECT_EQ(testing::Slurp(file), "not a record");
  EXPECT_EQ(store.record().gameChapter, 3) << "the run still goes on with its record";
}

TEST(SaveStore, ASaveStillOwedIsTriedOnceMoreAsTheRunEnds) {
  Disk disk;
  LogCapture log;
  {
    // The block ends the store's life while the disk still exists. Nothing polls after the Mend,
    // so chapter 5 can reach the disk only through the store's destructor.
    SaveStore store(disk.dir());
    disk.Break(Disk::Fault::Full);
    EXPECT_FALSE(store.Save(AtChapter(5)));
    disk.Mend();
  }
  EXPECT_EQ(disk.ChapterOnDisk(), 5);
}

}  // namespace
}  // namespace paw
