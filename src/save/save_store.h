#pragma once

// The run's save record. It is read from the save file once, when the first owner (the
// title, or a room started directly) asks at launch, and then lives here across every scene
// load; each owner takes it when its scene starts and hands it back at every save. So what
// the player did is never thrown away at a scene change, even while the file cannot be
// written: such a save is owed, and tried again at the next save and every few seconds (a
// data directory that was removed is made again) until it reaches the disk.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "save/save_data.h"
#include "save/save_file.h"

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
  // Makes `record` the run's record and writes it. True when it reached the file.
  bool Save(const SaveData& record);
  // While a save is owed, tries it again once kRetrySeconds of `now` (the frame clock) have
  // passed since the owner first polled after the failure, and so on.
  void Poll(double now);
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

 private:
  // The one place the record is written; keeps the owed state, the log and the news.
  bool Write(bool retry);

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
};

}  // namespace paw
