// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_file.h"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "support/files.h"

namespace paw {
namespace {

using testing::AsNobody;
using testing::FileSizeLimit;
using testing::LogCapture;
using testing::Slurp;
using testing::Spit;
using testing::TempDir;

namespace fs = std::filesystem;

// Sorts the names because directory_iterator gives no fixed order. The tests compare the whole
// listing, so a leftover temporary or an unexpected kept-aside file fails them too.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A pid that no process has: a child that has been waited for.
pid_t DeadPid() {
  // The child leaves through _exit, which skips the exit handlers and stdio buffers it inherited
  // from the test process. Waiting for it reaps it, and only after that does the pid stop naming a
  // process.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Other tests lean on these values: RepairsAreLoggedOnOneLine searches the serialized text for
// chapter 27 and for an empty itemBook, so changing either here means changing the search there.
SaveData Progressed() {
  SaveData data;
  data.createdSaveData = true;
  data.gameSceneName = "GameScene2";
  data.gameChapter = 27;
  data.bookDialPos = {0, 2, 1, 0, 2};
  data.itemBone = {ItemState::kUsed, ItemState::kGet, ItemState::kNone};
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
  // Looking for a save must not create one: the directory is still empty after both Exists and
  // Read.
  EXPECT_TRUE(Entries(dir.path()).empty());
}

TEST(SaveFile, WrittenRecordReadsBackAndIsTheFileForm) {
  TempDir dir;
  SaveFile file(dir.path());
  ASSERT_TRUE(file.Write(Progressed()));
  EXPECT_TRUE(file.Exists());
  // Comparing raw bytes pins the file to exactly what the serializer returns, with nothing added
  // before or after.
  EXPECT_EQ(Slurp(file.path()), SerializeSaveData(Progressed()));
  EXPECT_EQ(file.Read(), Progressed());
  // A second owner (the next scene) sees the same record through the file alone.
  EXPECT_EQ(SaveFile(dir.path()).Read(), Progressed());
  // The save is the only entry, so a successful write leaves no temporary behind.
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

// Each round covers a different way to be no record: an empty file, an object cut off midway,
// valid JSON that is not an object, and binary bytes. All four must end the same way: no record,
// the bytes kept unchanged, and one log line naming where they went.
TEST(SaveFile, GarbageIsKeptAsideAndNotRead) {
  const std::string garbage[] = {"", "{\"gameChapter\":", "[1,2,3]", "\x89PNG\r\n\x1a\n"};
  for (const auto& bytes : garbage) {
    SCOPED_TRACE(bytes);
    TempDir dir;
    SaveFile file(dir.path());
    const fs::path older = dir.path() / ".savedata.json.corrupt";
    const fs::path aside = dir.path() / ".savedata.json.corrupt-2";
    // With the plain .corrupt name already taken, the damaged file has to go to -2. Its older
    // neighbour must keep its content.
    Spit(older, "an older corrupt file");
    Spit(file.path(), bytes);
    LogCapture log;

    EXPECT_EQ(file.Read(), std::nullopt);
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(Slurp(aside), bytes);
    EXPECT_EQ(Slurp(older), "an older corrupt file");
    // An ASSERT, because the next line indexes the first log entry and must not run on an empty
    // list.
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
  // The number 27 becomes the string "27", a value of the wrong type. It is not converted back to
  // 27; the field falls to 0.
  text.replace(text.find(chapter), chapter.size(), "\"gameChapter\":\"27\"");
  // The 14 characters are the whole of ,"itemBook":"" including the leading comma, so the rest
  // stays valid JSON. If the serializer stopped writing the field this way, find would return npos
  // and replace would throw, rather than leave the text unedited.
  text.replace(text.find(",\"itemBook\":\"\""), 14, "");
  Spit(file.path(), text);
  LogCapture log;

  // Only the chapter differs from the stored record, since the missing itemBook comes back as the
  // empty value it had anyway.
  SaveData expected = Progressed();
  expected.gameChapter = 0;
  EXPECT_EQ(file.Read(), expected);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("gameChapter"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("itemBook"), std::string::npos) << log.lines[0];
  // A file that could be repaired stays in place; moving aside is for files that yield no record.
  EXPECT_TRUE(file.Exists());
}

// SaveFile does not create missing parent directories. Making a vanished data directory again is
// seen and counted in SaveStore, so this failure has to be reported to the caller instead of being
// hidden here.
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
  // The entry inside makes the directory non-empty, so a plain remove could not clear the way for
  // the save either.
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
    // The limit holds only inside this block, so the write after it can succeed. The record has to
    // serialize to more than 64 bytes, or the write would fit and nothing would fail.
    const FileSizeLimit limit(64);
    EXPECT_FALSE(file.Write(Progressed()));
  }
  // Writing in place would already have cut the old file down by the time the error came.
  // Unchanged bytes here, and no extra entry below, show that a failed write touches neither the
  // save nor the directory listing.
  EXPECT_EQ(Slurp(file.path()), old);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{".savedata.json"});
  EXPECT_EQ(log.lines.size(), 1u);

  ASSERT_TRUE(file.Write(Progressed()));
  EXPECT_EQ(file.Read(), Progressed());
}

TEST(SaveFileFaults, UnreadableSaveIsKeptAsideOrElseNeverSavedOver) {
  // The save exists but the game may not read it (permission denied). Where the directory
  // lets it be moved, it is kept aside; where not, it stays as it is and no save replaces it.
  for (const bool movable : {true, false}) {
    SCOPED_TRACE(movable ? "movable" : "not movable");
    TempDir dir;
    SaveFile file(dir.path());
    ASSERT_TRUE(file.Write(Progressed()));
    const std::string bytes = Slurp(file.path());
    fs::permissions(file.path(), fs::perms::none);
    // Renaming a file needs write permission on its directory, not on the file. With all
    // permissions another user can move the save; with 0755 only the owner can, and the move is
    // refused.
    fs::permissions(dir.path(), movable ? fs::perms::all
                                        : fs::perms::owner_all | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read |
                                              fs::perms::others_exec);
    LogCapture log;
    // Starts at a value the test does not expect, so a Read that forgot to set the result would be
    // caught.
    SaveFile::LoadResult result = SaveFile::LoadResult::Loaded;
    {
      // Only the read runs under the other identity. The writes below run as the test's own user
      // again, so a refusal there cannot be put down to missing permissions.
      const AsNobody nobody;
      EXPECT_EQ(file.Read(&result), std::nullopt);
    }
    EXPECT_EQ(result, SaveFile::LoadResult::Damaged);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Permission denied"), std::string::npos) << log.lines[0];
    if (movable) {
      EXPECT_EQ(Slurp(dir.path() / ".savedata.json.corrupt"), bytes);
      EXPECT_TRUE(file.Write(SaveData{}));
      EXPECT_EQ(file.Read(), SaveData{});
    } else {
      EXPECT_NE(log.lines[0].find("cannot be moved aside"), std::string::npos) << log.lines[0];
      // Refused even now that writing would succeed, and by any owner of the same file.
      EXPECT_FALSE(file.Write(SaveData{}));
      // This object has never read the file, so the refusal cannot depend on something the first
      // object remembers in a member.
      EXPECT_FALSE(SaveFile(dir.path()).Write(SaveData{}));
      EXPECT_EQ(Slurp(file.path()), bytes);
      EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{".savedata.json"});
    }
  }
}

TEST(SaveFileFaults, OversizedSaveIsRefusedAndKept) {
  // A real record padded with spaces: still valid JSON, but far larger than any record.
  const std::string record = SerializeSaveData(Progressed());
  struct Case {
    std::size_t size;
    bool loads;
  };
  // The limit is inclusive: a file of exactly kMaxDataFileBytes loads, and one byte more is
  // refused although its JSON is still valid.
  for (const Case c : {Case{kMaxDataFileBytes, true}, Case{kMaxDataFileBytes + 1, false},
                       Case{4 * kMaxDataFileBytes, false}}) {
    SCOPED_TRACE(c.size);
    TempDir dir;
    SaveFile file(dir.path());
    // Pads the record to exactly c.size bytes. The subtraction is unsigned, so every size in the
    // table must be at least the length of the record.
    const std::string bytes = record + std::string(c.size - record.size(), ' ');
    Spit(file.path(), bytes);
    LogCapture log;
    SaveFile::LoadResult result = SaveFile::LoadResult::NoFile;
    const auto read = file.Read(&result);
    if (c.loads) {
      EXPECT_EQ(read, Progressed());
      EXPECT_EQ(result, SaveFile::LoadResult::Loaded);
      continue;
    }
    EXPECT_EQ(read, std::nullopt);
    EXPECT_EQ(result, SaveFile::LoadResult::Damaged);
    // The number is written out, so this text has to change together with kMaxDataFileBytes.
    EXPECT_TRUE(Mentions(log.lines, "larger than 1048576 bytes")) << log.lines.front();
    EXPECT_EQ(Slurp(dir.path() / ".savedata.json.corrupt"), bytes);
  }
}

TEST(SaveFileFaults, FifoWhereTheSaveShouldBeNeitherBlocksNorStaysInTheWay) {
  TempDir dir;
  SaveFile file(dir.path());
  ASSERT_EQ(::mkfifo(file.path().c_str(), 0644), 0);
  // Opening the FIFO for reading would wait for a writer forever: fail fast instead.
  ::alarm(20);
  LogCapture log;
  SaveFile::LoadResult result = SaveFile::LoadResult::Loaded;
  // SIGALRM ends the process by default, so a Read that blocked would stop the run after 20
  // seconds. The alarm is cancelled straight after, so that it cannot go off in later code.
  EXPECT_EQ(file.Read(&result), std::nullopt);
  ::alarm(0);
  EXPECT_EQ(result, SaveFile::LoadResult::Damaged);
  EXPECT_TRUE(Mentions(log.lines, "not a regular file")) << log.lines.front();
  EXPECT_TRUE(fs::is_fifo(dir.path() / ".savedata.json.corrupt"));
  EXPECT_TRUE(file.Write(Progressed()));
  EXPECT_EQ(file.Read(), Progressed());

  // Linked to a FIFO elsewhere: the link is moved aside, the FIFO stays where it is.
  TempDir other;
  const fs::path fifo = other.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // The save written just above occupies the path, and a symlink cannot be created over an
  // existing file.
  fs::remove(file.path());
  fs::create_symlink(fifo, file.path());
  // This comes before the Read, which moves the link away and would leave nothing to refuse. Since
  // writes follow links, the refusal is what protects the FIFO at the far end.
  EXPECT_FALSE(file.Write(Progressed())) << "a save replaces no FIFO";
  EXPECT_TRUE(fs::is_fifo(fifo));
  ::alarm(20);
  EXPECT_EQ(file.Read(&result), std::nullopt);
  ::alarm(0);
  EXPECT_EQ(result, SaveFile::LoadResult::Damaged);
  EXPECT_TRUE(fs::is_fifo(fifo));
  // The plain .corrupt name still belongs to the first FIFO, so the link gets -2. It still points
  // to the pipe, which shows that the link itself was moved.
  EXPECT_EQ(fs::read_symlink(dir.path() / ".savedata.json.corrupt-2"), fifo);
  EXPECT_TRUE(file.Write(Progressed()));
  // symlink_status does not follow links, so this would fail if the path were still a link to some
  // regular file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file.path())));
}

TEST(SaveFileFaults, StaleTemporariesOfKilledSavesAreRemovedOnRead) {
  TempDir dir;
  SaveFile file(dir.path());
  ASSERT_TRUE(file.Write(Progressed()));
  // A temporary's name ends in the writer's pid and a counter. Whether it is stale depends on that
  // pid: the reaped child is gone, while the parent of this test is certainly running. A temporary
  // with the test's own pid counts as stale too.
  const std::string dead = std::to_string(DeadPid());
  const std::string live = std::to_string(::getppid());
  const std::vector<std::string> stale = {
      ".savedata.json.tmp-" + dead + "-0", ".savedata.json.tmp-" + dead + "-17",
      ".savedata.json.tmp-" + std::to_string(::getpid()) + "-3"};
  std::vector<std::string> kept = {
      ".savedata.json",
      ".savedata.json.tmp-" + live + "-0",  // another running game may be writing it
      ".savedata.json.tmp-" + dead,         // not our pattern
      ".savedata.json.tmp-" + dead + "-x",
      "notes.tmp-" + dead + "-0",
      "preferences.json.tmp-" + dead + "-0",  // the preferences clear their own
  };
  for (const auto& name : stale) Spit(dir.path() / name, "{\"gameChap");
  for (const auto& name : kept) {
    if (name != ".savedata.json") Spit(dir.path() / name, "x");
  }
  fs::create_directory(dir.path() / (".savedata.json.tmp-" + dead + "-9"));
  kept.push_back(".savedata.json.tmp-" + dead + "-9");  // only regular files are removed
  // Beside a link's target (a synced folder) nothing is removed.
  TempDir elsewhere;
  Spit(elsewhere.path() / ("real.json.tmp-" + dead + "-0"), "x");
  fs::create_symlink(elsewhere.path() / "real.json", dir.path() / "link.json");
  kept.push_back("link.json");

  EXPECT_EQ(file.Read(), Progressed());
  // Entries returns sorted names, and kept was put together in another order.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Entries(dir.path()), kept);
  EXPECT_EQ(Entries(elsewhere.path()), std::vector<std::string>{"real.json.tmp-" + dead + "-0"});
}

// Seven damaged saves take the plain name and then -2 to -7, and the last five remain. Numbering
// goes on after the highest number in use: "damaged 7" lands in -7 although the two oldest names
// are free by the end.
TEST(SaveFileFaults, EachDamagedSaveIsKeptUnderItsOwnNameAndOnlyTheNewestFive) {
  TempDir dir;
  SaveFile file(dir.path());
  LogCapture log;
  for (int i = 1; i <= 7; ++i) {
    Spit(file.path(), "damaged " + std::to_string(i));
    EXPECT_EQ(file.Read(), std::nullopt);
    if (i == 2) {
      // Two damaged saves: both kept.
      EXPECT_EQ(Slurp(dir.path() / ".savedata.json.corrupt"), "damaged 1");
      EXPECT_EQ(Slurp(dir.path() / ".savedata.json.corrupt-2"), "damaged 2");
    }
  }
  EXPECT_EQ(Entries(dir.path()),
            (std::vector<std::string>{".savedata.json.corrupt-3", ".savedata.json.corrupt-4",
                                      ".savedata.json.corrupt-5", ".savedata.json.corrupt-6",
                                      ".savedata.json.corrupt-7"}));
  EXPECT_EQ(Slurp(dir.path() / ".savedata.json.corrupt-7"), "damaged 7");
}

TEST(SaveFileFaults, UnknownSceneResumesAtTheSceneOfItsProgress) {
  struct Case {
    int chapter;
    std::string scene;
    std::string resume;
  };
  // Scene names match exactly, so a different case or a trailing space makes a name unknown. The
  // chapter then picks the scene: 12 gives GameScene, 40 gives GameScene2, 0 gives Movie1. Chapter
  // -3 is first repaired to 0 and so gives Movie1 as well, while 999 gives GameScene.
  const Case cases[] = {
      {12, "Nowhere", "GameScene"},
      {999, "Title", "GameScene"},  // the title is no place to resume
      {40, "gamescene2", "GameScene2"},
      {0, "Movie1 ", "Movie1"},
      {-3, std::string(5000, 'x'), "Movie1"},
      {12, "GameScene2", "GameScene2"},  // known scenes are left alone
      {40, "Movie3_true", "Movie3_true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene.substr(0, 20));
    TempDir dir;
    SaveFile file(dir.path());
    SaveData stored = Progressed();
    stored.gameChapter = c.chapter;
    stored.gameSceneName = c.scene;
    ASSERT_TRUE(file.Write(stored));
    LogCapture log;
    SaveData loaded;
    // A record with repaired fields still counts as Loaded; Damaged is for files that give no
    // record.
    ASSERT_EQ(file.Load(loaded), SaveFile::LoadResult::Loaded);
    SaveData expected = stored;
    expected.gameSceneName = c.resume;
    if (c.chapter < 0) expected.gameChapter = 0;  // no chapter at all: repaired first
    EXPECT_EQ(loaded, expected);
    // Derived from the table: a row whose scene equals its resume scene must cause no scene
    // message, even when the scene does not fit the chapter.
    const bool repaired = c.scene != c.resume;
    EXPECT_EQ(Mentions(log.lines, "gameSceneName: no scene"), repaired);
    if (repaired) {
      EXPECT_TRUE(Mentions(log.lines, "resuming at " + c.resume));
    }
    // However long the name, the log quotes only a prefix of it.
    for (const auto& line : log.lines) EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
  }
}

TEST(SaveFileFaults, SymlinkedSaveIsWrittenThroughToItsTarget) {
  // A player who keeps the save in a synced folder links it into the data directory.
  TempDir dir;
  TempDir synced;
  const fs::path target = synced.path() / "paw.json";
  SaveFile file(dir.path());
  fs::create_symlink(target, file.path());
  // A dangling link is a first launch: the first save creates the target.
  EXPECT_EQ(file.Read(), std::nullopt);
  ASSERT_TRUE(file.Write(SaveData{}));
  ASSERT_TRUE(file.Write(Progressed()));
  // Renaming a finished temporary over the link's own path would replace the link with a plain
  // file and cut the synced folder off. The second write matters here, because by then the target
  // already exists.
  EXPECT_TRUE(fs::is_symlink(file.path()));
  EXPECT_EQ(fs::read_symlink(file.path()), target);
  EXPECT_EQ(Slurp(target), SerializeSaveData(Progressed()));
  EXPECT_EQ(SaveFile(dir.path()).Read(), Progressed());
  EXPECT_EQ(Entries(synced.path()), std::vector<std::string>{"paw.json"});
  // Damaged behind the link: the target is kept aside in its own folder, the link stays.
  Spit(target, "not a record");
  LogCapture log;
  EXPECT_EQ(file.Read(), std::nullopt);
  // The kept name is built from the target's name, paw.json, not from the name of the link.
  EXPECT_EQ(Slurp(synced.path() / "paw.json.corrupt"), "not a record");
  EXPECT_TRUE(fs::is_symlink(file.path()));
  ASSERT_TRUE(file.Write(Progressed()));
  EXPECT_EQ(Slurp(target), SerializeSaveData(Progressed()));
}

TEST(SaveFileFaults, SymlinkLoopIsAnUnusableFileKeptAside) {
  // A link to itself, and two links pointing at each other: neither ends at a file.
  const std::vector<std::vector<std::pair<std::string, std::string>>> loops = {
      {{".savedata.json", ".savedata.json"}},
      {{".savedata.json", "other"}, {"other", ".savedata.json"}},
  };
  for (const auto& links : loops) {
    SCOPED_TRACE(links.size());
    TempDir dir;
    // create_symlink takes the target first. The targets are relative names, so they resolve
    // inside the directory that holds the link.
    for (const auto& [from, to] : links) fs::create_symlink(to, dir.path() / from);
    SaveFile file(dir.path());
    EXPECT_TRUE(file.Exists()) << "a loop is something there, not a first launch";
    LogCapture log;
    SaveFile::LoadResult result = SaveFile::LoadResult::Loaded;
    EXPECT_EQ(file.Read(&result), std::nullopt);
    EXPECT_EQ(result, SaveFile::LoadResult::Damaged);
    ASSERT_TRUE(file.keptAs().has_value());
    EXPECT_EQ(*file.keptAs(), dir.path() / ".savedata.json.corrupt");
    EXPECT_TRUE(fs::is_symlink(*file.keptAs())) << "the link itself is kept, untouched";
    // The first pair in each loop is the save's own link, so its second member is what the kept
    // link must still point to: itself in the first loop, "other" in the second.
    EXPECT_EQ(fs::read_symlink(*file.keptAs()), links.front().second);
    ASSERT_TRUE(file.Write(Progressed()));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file.path())));
    EXPECT_EQ(SaveFile(dir.path()).Read(), Progressed());
  }
}

}  // namespace
}  // namespace paw
