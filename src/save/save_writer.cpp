// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_writer.h"

#include <system_error>
#include <utility>

namespace paw {

SaveWriter::SaveWriter(Write write) : write_(std::move(write)) {}

SaveWriter::~SaveWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SaveWriter::Submit(Job job) {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable() && !threadless_) {
#ifdef __EMSCRIPTEN__
    // The page's file system lives on the main thread, which tells the page after each write;
    // even with threads, a writer's thread would only hand every write back to it.
    threadless_ = true;
#else
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      threadless_ = true;
    }
#endif
  }
  if (threadless_) {
    lock.unlock();
    Outcome outcome = write_(job);
    lock.lock();
    outcomes_.push_back(std::move(outcome));
    return;
  }
  queued_ = std::move(job);
  lock.unlock();
  wake_.notify_one();
}

void SaveWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !queued_ && !writing_; });
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeOutcomes() {
  const std::lock_guard lock(mutex_);
  return std::exchange(outcomes_, {});
}

bool SaveWriter::busy() const {
  const std::lock_guard lock(mutex_);
  return queued_.has_value() || writing_;
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return queued_ || stopping_; });
    // What is queued at the end is still written: the last progress must reach the disk.
    if (!queued_) return;
    Job job = std::move(*queued_);
    queued_.reset();
    writing_ = true;
    lock.unlock();
    Outcome outcome = write_(job);
    lock.lock();
    outcomes_.push_back(std::move(outcome));
    writing_ = false;
    idle_.notify_all();
  }
}

}  // namespace paw
