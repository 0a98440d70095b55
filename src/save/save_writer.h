// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes save records on a thread of its own, so that a slow disk (two syncs and a rename per
// save) never holds up a frame. Only the newest record waits its turn: one asked for while
// another is queued replaces it, so a burst of saves during a slow write costs one more write,
// not one per save. What each write gave is collected by the game thread when it asks.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "save/save_data.h"

namespace paw {

class SaveWriter {
 public:
  struct Job {
    SaveData record;
    long request = 0;    // which save request it belongs to (from 1)
    bool retry = false;  // tried again on the clock, not asked for
  };
  struct Outcome {
    long request = 0;
    bool retry = false;
    bool written = false;
    bool held = false;    // refused: a damaged file that could not be moved aside
    bool remade = false;  // the data directory was gone and was made again first
    std::string error;    // why it failed
  };
  using Write = std::function<Outcome(const Job&)>;

  // `write` runs on the writer's thread, one job at a time.
  explicit SaveWriter(Write write);
  // Writes what is still queued, then stops.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Queues `job`, replacing a queued one not yet begun. When no thread can be started (a
  // process limit, a page without threads) the job is written here and now.
  void Submit(Job job);
  // Blocks until nothing is queued or being written.
  void Wait();
  // The outcomes of the writes finished since the last call, oldest first.
  std::vector<Outcome> TakeOutcomes();
  // Whether a job is queued or being written.
  bool busy() const;

 private:
  void Run();

  Write write_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job queued, or the end
  std::condition_variable idle_;  // a write finished
  std::optional<Job> queued_;
  bool writing_ = false;
  bool stopping_ = false;
  std::vector<Outcome> outcomes_;
  bool threadless_ = false;  // the thread could not be started: writes happen in Submit
  std::thread thread_;
};

}  // namespace paw
