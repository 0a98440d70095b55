// SPDX-License-Identifier: GPL-3.0-or-later
// Saves written behind the game: a slow disk never holds a save up, only the newest record
// waits its turn, what went wrong is settled on the game thread, and the run's end waits for
// the last write.

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "save/save_store.h"
#include "support/files.h"

namespace paw {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TempDir;

SaveData AtChapter(int chapter) {
  SaveData record;
  record.createdSaveData = true;
  record.gameChapter = chapter;
  return record;
}

// A disk whose first write takes until the test lets it go; it keeps the chapters written
// and the threads that wrote them.
class SlowDisk {
 public:
  explicit SlowDisk(SaveStore& store) {
    store.diskWriteForTests = [this](const SaveData& record, std::string*) {
      if (first_) {
        first_ = false;
        started_.set_value();
        gate_.get_future().wait();
      }
      const std::lock_guard lock(mutex_);
      chapters_.push_back(record.gameChapter);
      threads_.push_back(std::this_thread::get_id());
      return true;
    };
  }
  void AwaitFirstWrite() { started_.get_future().wait(); }
  void Release() { gate_.set_value(); }
  std::vector<int> chapters() {
    const std::lock_guard lock(mutex_);
    return chapters_;
  }
  std::vector<std::thread::id> threads() {
    const std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  bool first_ = true;  // only the writer thread reads and clears it
  std::promise<void> started_, gate_;
  std::mutex mutex_;
  std::vector<int> chapters_;
  std::vector<std::thread::id> threads_;
};

TEST(SaveWriter, SavesDuringASlowWriteNeverWaitAndOnlyTheNewestIsWrittenNext) {
  TempDir dir;
  SaveStore store(dir.path());
  SlowDisk disk(store);
  store.WriteBehind();
  EXPECT_TRUE(store.Save(AtChapter(1)));
  disk.AwaitFirstWrite();
  // The first write is still under way: these return at once (or the test would hang).
  EXPECT_TRUE(store.Save(AtChapter(2)));
  EXPECT_TRUE(store.Save(AtChapter(3)));
  disk.Release();
  store.Finish();
  EXPECT_EQ(disk.chapters(), (std::vector<int>{1, 3}));
  for (const std::thread::id writer : disk.threads()) EXPECT_NE(writer, std::this_thread::get_id());
  EXPECT_EQ(store.counts().requests, 3);
  EXPECT_FALSE(store.owed());
}

TEST(SaveWriter, AFailedWriteIsSettledOnTheGameThreadAndRetriedOnTheClock) {
  TempDir root;
  const fs::path dir = root.path() / "data";
  fs::create_directories(dir);
  std::vector<std::thread::id> logged;
  std::vector<std::string> lines;
  const LogSink previous = SetLogSink([&](std::string_view line) {
    logged.push_back(std::this_thread::get_id());
    lines.emplace_back(line);
  });
  {
    SaveStore store(dir);
    store.WriteBehind();
    // A regular file takes the data directory's place: the write fails.
    fs::rename(dir, root.path() / "aside");
    testing::Spit(dir, "not a directory");
    store.Save(AtChapter(4));
    // Known once the game thread settles the outcome, at a poll (which also starts the wait
    // for the retry).
    do {
      store.Poll(0.0);
    } while (!store.owed());
    EXPECT_EQ(store.TakeNews(), SaveStore::News::NotSaving);
    EXPECT_EQ(store.counts().failed, 1);

    fs::remove(dir);
    fs::rename(root.path() / "aside", dir);
    store.Poll(SaveStore::kRetrySeconds);
    store.Finish();
    EXPECT_FALSE(store.owed());
    EXPECT_EQ(store.counts().retried, 1);
    EXPECT_EQ(store.TakeNews(), SaveStore::News::SavingAgain);
    const auto bytes = ReadTextFile(dir / SaveFile::FILE_NAME);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(ParseSaveData(*bytes).data.gameChapter, 4);
  }
  SetLogSink(previous);
  ASSERT_EQ(lines.size(), 3u) << "the failure, its end, the run's summary";
  for (const std::thread::id thread : logged) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST(SaveWriter, TheEndOfTheRunWaitsForTheLastRecord) {
  TempDir dir;
  auto store = std::make_unique<SaveStore>(dir.path());
  SlowDisk disk(*store);
  store->WriteBehind();
  store->Save(AtChapter(1));
  disk.AwaitFirstWrite();
  store->Save(AtChapter(2));
  // The disk is let go while the store is on its way out, which must wait for both writes.
  std::thread release([&] { disk.Release(); });
  store.reset();
  release.join();
  EXPECT_EQ(disk.chapters(), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace paw
