// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_store.h"

#include <system_error>
#include <utility>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"

namespace paw {

SaveStore::SaveStore(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), file_(dataDir_) {}

SaveStore::~SaveStore() {
  Finish();
  if (owed_) Write(true);
  Finish();
  if (counts_.failed > 0) {
    Log("saves this run: " + std::to_string(counts_.requests) + " asked for, " +
        std::to_string(counts_.failed) + " writes failed, " + std::to_string(counts_.retried) +
        " tried again on the clock, the directory made again " + std::to_string(counts_.remade) +
        " times, the player told " + std::to_string(counts_.told) + " times; " +
        (owed_ ? "the last progress is NOT on disk" : "all on disk"));
  }
}

SaveStore& SaveStore::Of(Engine& engine) {
  return engine.Keep<SaveStore>([&] { return std::make_unique<SaveStore>(engine.dataDir()); });
}

SaveFile::LoadResult SaveStore::Open() {
  if (opened_) return openResult_;
  opened_ = true;
  openResult_ = file_.Load(record_);
  return openResult_;
}

bool SaveStore::Save(const SaveData& record) {
  opened_ = true;
  record_ = record;
  ++counts_.requests;
  return Write(false);
}

void SaveStore::Poll(double now) {
  SettleFinished();
  if (!owed_) return;
  if (nextRetry_ < 0) nextRetry_ = now + kRetrySeconds;
  if (now < nextRetry_) return;
  nextRetry_ = now + kRetrySeconds;
  // A write under way settles the debt or fails anew; no point in queueing the same record.
  if (writer_ && writer_->busy()) return;
  ++counts_.retried;
  Write(true);
}

void SaveStore::WriteBehind() { behind_ = true; }

void SaveStore::Finish() {
  if (!writer_) return;
  writer_->Wait();
  SettleFinished();
}

bool SaveStore::Write(bool retry) {
  SaveWriter::Job job{record_, counts_.requests, retry};
  if (!behind_) return Settle(ToDisk(job));
  if (!writer_) {
    writer_ = std::make_unique<SaveWriter>([this](const SaveWriter::Job& j) { return ToDisk(j); });
  }
  writer_->Submit(std::move(job));
  // Without a thread the write has already happened.
  SettleFinished();
  return !owed_;
}

void SaveStore::SettleFinished() {
  if (!writer_) return;
  for (const SaveWriter::Outcome& outcome : writer_->TakeOutcomes()) Settle(outcome);
}

SaveWriter::Outcome SaveStore::ToDisk(const SaveWriter::Job& job) {
  SaveWriter::Outcome out;
  out.request = job.request;
  out.retry = job.retry;
  if (beforeWriteForTests) beforeWriteForTests(job.request, job.retry);
  const auto write = [&] {
    return diskWriteForTests ? diskWriteForTests(job.record, &out.error)
                             : file_.Write(job.record, &out.error);
  };
  out.written = write();
  if (!out.written && file_.held()) {
    out.held = true;
    return out;
  }
  // A data directory removed while the game runs is made again.
  if (std::error_code ec;
      !out.written && !std::filesystem::exists(dataDir_, ec) && EnsureDirectory(dataDir_)) {
    out.remade = true;
    out.written = write();
  }
  return out;
}

bool SaveStore::Settle(const SaveWriter::Outcome& outcome) {
  if (outcome.held) {
    // A damaged file that could not be moved aside stays as it is; the title has said so.
    owed_ = false;
    return false;
  }
  if (outcome.remade) {
    ++counts_.failed;
    ++counts_.remade;
    Log("the data directory " + dataDir_.string() + " was gone; made it again");
  }
  if (outcome.written) {
    if (owed_) {
      Log("saving works again after " + std::to_string(failedInARow_) + " failed writes");
      // Not a word when the player has not yet heard that saving failed.
      news_ = told_ ? News::SavingAgain : News::None;
    }
    owed_ = false;
    nextRetry_ = -1;
    failedInARow_ = 0;
    lastError_.clear();
    return true;
  }
  ++counts_.failed;
  ++failedInARow_;
  // Logged once per cause, not at every attempt: the text after the name of the temporary,
  // which changes each time.
  const std::string& error = outcome.error;
  const size_t colon = error.rfind(": ");
  if (std::string cause = colon == std::string::npos ? error : error.substr(colon + 2);
      cause != lastError_) {
    Log("could not save the game to " + file_.path().string() + ": " + error +
        "; progress is kept in memory and saved once writing works again");
    lastError_ = std::move(cause);
  }
  if (!owed_) {
    owed_ = true;
    // Not a word when the player has not yet heard that it works again.
    news_ = told_ ? News::None : News::NotSaving;
  }
  return false;
}

SaveStore::Words SaveStore::WordsFor(News news) {
  if (news == News::SavingAgain)
    return {"また保存できるようになりました。", "Progress is being saved again."};
  return {"進み具合を保存できません。\n保存できるまで試し続けます。",
          "Progress cannot be saved right now.\nThe game keeps trying."};
}

SaveStore::News SaveStore::TakeNews() {
  const News news = std::exchange(news_, News::None);
  if (news != News::None) {
    told_ = news == News::NotSaving;
    ++counts_.told;
  }
  return news;
}

}  // namespace paw
