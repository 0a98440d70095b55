// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The run's save record. It is read from the save file once, when the first owner (the
// title, or a room started directly) asks at launch, and then lives here across every scene
// load; each owner takes it when its scene starts and hands it back at every save. So what
// the player did is never thrown away at a scene change, even while the file cannot be
// written: such a save is owed, and tried again at the next save and every few seconds (a
// data directory that was removed is made again) until it reaches the disk.
//
// A store writes each save before Save returns, unless told to write behind the game: then a
// writer thread takes the newest record and the outcome (the owed state, the log, the news)
// is settled on the game thread at the next Poll or Finish.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "save/save_data.h"
#include "save/save_file.h"
#include "save/save_writer.h"

namespace paw {

class Engine;

class SaveStore {
 public:
  // How long an owed save waits before it is tried again without a new save asking.
  static constexpr double kRetrySeconds = 2.0;

  // What the player is to be told about saving: each change once, in the record's language.
  enum class News { None, NotSaving, SavingAgain };

  // How the run's saves went, for the log and the disk-fault tests.
  struct Counts {
    long requests = 0;  // saves asked for
    long failed = 0;    // writes that did not reach the file
    long retried = 0;   // writes tried again on the clock, not asked for
    long remade = 0;    // times the removed data directory was made again
    long told = 0;      // news handed to the player
  };

  // The file is `dataDir`/.savedata.json; nothing is read or written yet.
  explicit SaveStore(std::filesystem::path dataDir);
  // A save still owed is tried once more as the run ends.
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // The store of the engine's run, made on first use.
  static SaveStore& Of(Engine& engine);

  // Whether the file has been read in this run.
  bool opened() const { return opened_; }
  // Reads the file into the record; only the first call reads, later ones give its result.
  // Anything but Loaded leaves the record at its defaults for the owner to start anew.
  SaveFile::LoadResult Open();
  const SaveFile& file() const { return file_; }

  // The record as last saved (or read).
  const SaveData& record() const { return record_; }
  // Makes `record` the run's record and writes it. True when it reached the file; when
  // writing behind the game, true unless the writes settled so far failed.
  bool Save(const SaveData& record);
  // While a save is owed, tries it again once kRetrySeconds of `now` (the frame clock) have
  // passed since the owner first polled after the failure, and so on. Settles the writes
  // finished behind the game first.
  void Poll(double now);

  // From now on saves are written on a thread of their own and Save never waits for the disk.
  void WriteBehind();
  // Waits until the last save asked for is written, and settles it: for whatever needs the
  // file or the outcome now (quitting, the title's notice, the reset, a script reading the
  // file).
  void Finish();
  // Whether the record held here has not reached the file.
  bool owed() const { return owed_; }

  // What to tell the player now, once; None when nothing changed since the last telling.
  News TakeNews();
  // How the player is told `news` (not None), in Japanese and in English.
  struct Words {
    const char* jp;
    const char* en;
  };
  static Words WordsFor(News news);
  // The same without taking it.
  News news() const { return news_; }
  const Counts& counts() const { return counts_; }

  // Tests only: runs before every write, given the number of the save request it belongs to
  // (from 1) and whether it is a retry on the clock; lets a test break and mend the data
  // directory at chosen moments of a run.
  std::function<void(long request, bool retry)> beforeWriteForTests;
  // Tests and benchmarks only: replaces the write of the record to the file (a slow disk,
  // one that fails). Set before the first save; runs on the writer thread when behind.
  std::function<bool(const SaveData& record, std::string* error)> diskWriteForTests;

 private:
  // The one place the record is written: writes it now, or queues it behind the game.
  // True when it reached the file (when behind: when no settled write failed).
  bool Write(bool retry);
  // Puts the record on the disk; on the writer thread when behind, so it touches nothing
  // the game thread changes.
  SaveWriter::Outcome ToDisk(const SaveWriter::Job& job);
  // Keeps the owed state, the log and the news from what a write gave; on the game thread.
  bool Settle(const SaveWriter::Outcome& outcome);
  // Settles every write finished behind the game.
  void SettleFinished();

  std::filesystem::path dataDir_;
  SaveFile file_;
  SaveData record_;
  bool opened_ = false;
  SaveFile::LoadResult openResult_ = SaveFile::LoadResult::NoFile;
  bool owed_ = false;
  double nextRetry_ = -1;  // frame-clock time of the next retry; -1 until polled after a failure
  std::string lastError_;  // the cause of the last failed write, logged when it changes
  bool told_ = false;      // what the player was last told: that saving fails
  News news_ = News::None;
  Counts counts_;
  long failedInARow_ = 0;
  bool behind_ = false;
  // Last, so that it stops (writing what it holds) before the rest goes.
  std::unique_ptr<SaveWriter> writer_;
};

}  // namespace paw
