// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/test_disk_faults.h"

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/log.h"
#include "save/save_store.h"

namespace paw {
namespace {

namespace fs = std::filesystem;

// Breaks the data directory on a fixed timetable and repairs it again, driven by a hook that is
// called ahead of each save write. The schedule text is parsed into a list of faults, which one
// shared object then works through in order, with at most one fault needing repair at a time. Each
// hook call first counts down and perhaps mends the current fault, then perhaps makes the next
// one. That order lets a single write see the end of one fault and the start of another.
enum class Kind { ReadOnly, Gone, File, Full };

struct Fault {
  Kind kind;
  long request;  // made just before this save request is written
  long writes;   // mended just before the writes-th write after that one
};

constexpr struct {
  const char* name;
  Kind kind;
} kKinds[] = {
    {"readonly", Kind::ReadOnly}, {"gone", Kind::Gone}, {"file", Kind::File}, {"full", Kind::Full}};

const char* NameOf(Kind kind) {
  for (const auto& k : kKinds) {
    if (k.kind == kind) return k.name;
  }
  return "?";
}

class Schedule {
 public:
  Schedule(fs::path dir, std::vector<Fault> faults)
      : dir_(std::move(dir)), faults_(std::move(faults)) {}
  // A run that ends in the middle of a fault must not leave the directory locked or moved aside.
  ~Schedule() {
    if (active_) Mend("at exit");
  }

  // With readonly@3+2 the fault is made before save 3 and left_ is 2. The next write lowers it to
  // 1 and still meets the fault; the one after lowers it to 0 and is mended first.
  void BeforeWrite(long request, bool retry) {
    if (active_ && --left_ == 0) {
      Mend((retry ? "before a retry after save " : "before save ") + std::to_string(request));
    }
    // Retries count towards mending but never start a fault. A fault whose number has already
    // passed is still made, so one delayed by an earlier fault, or whose own save never came to a
    // write, is not lost.
    if (active_ || retry || next_ >= faults_.size() || faults_[next_].request > request) return;
    Make(faults_[next_++], request);
  }

 private:
  fs::path Aside() const { return fs::path(dir_.string() + ".test-fault-aside"); }

  void Make(const Fault& fault, long request) {
    std::error_code ec;
    switch (fault.kind) {
      case Kind::ReadOnly:
        fs::permissions(dir_,
                        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                        ec);
        // Root passes permission checks whatever the mode says. Only the file-system ids change,
        // and only for the calling thread, so geteuid() still returns 0 when Mend asks.
        if (::geteuid() == 0) {
          ::setfsgid(65534);
          ::setfsuid(65534);
        }
        break;
      case Kind::Gone:
        fs::remove_all(dir_, ec);
        break;
      case Kind::File:
        fs::rename(dir_, Aside(), ec);
        std::ofstream(dir_) << "not a directory";
        break;
      case Kind::Full: {
        // Exceeding the file size limit raises this signal, which ends the process by default;
        // ignored, the write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        savedLimit_ = limit;
        // Only the soft limit drops. The hard limit stays, so Mend can raise the soft one again
        // without privileges.
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        break;
      }
    }
    Log(std::string("test disk fault: ") + NameOf(fault.kind) + " before save " +
        std::to_string(request) + (ec ? " (" + ec.message() + ")" : ""));
    // A removed directory has nothing to put back, so the fault is over at once and its write
    // count is never used.
    active_ = fault.kind != Kind::Gone;
    kind_ = fault.kind;
    left_ = fault.writes;
  }

  void Mend(const std::string& when) {
    std::error_code ec;
    switch (kind_) {
      case Kind::ReadOnly:
        // Root's identity returns before the mode is changed, because that change is itself
        // checked against the file-system user.
        if (::geteuid() == 0) {
          ::setfsuid(0);
          ::setfsgid(0);
        }
        fs::permissions(dir_,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        ec);
        break;
      case Kind::Gone:
        break;
      case Kind::File:
        // The regular file has to go first: a directory cannot be renamed over it.
        fs::remove(dir_, ec);
        fs::rename(Aside(), dir_, ec);
        break;
      case Kind::Full:
        ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
        break;
    }
    Log(std::string("test disk fault mended: ") + NameOf(kind_) + " " + when +
        (ec ? " (" + ec.message() + ")" : ""));
    active_ = false;
  }

  fs::path dir_;
  std::vector<Fault> faults_;
  size_t next_ = 0;
  bool active_ = false;
  Kind kind_ = Kind::Gone;
  long left_ = 0;
  rlimit savedLimit_{};
};

// For "readonly@3+2,gone@7" the first item has '@' at 8 and '+' at 10, giving request 3 and writes
// 2; the second has no '+', so writes stays 1. An empty schedule is valid and yields no faults.
bool Parse(const std::string& schedule, std::vector<Fault>& faults, std::string* error) {
  std::stringstream in(schedule);
  std::string item;
  long last = 0;
  while (std::getline(in, item, ',')) {
    const size_t at = item.find('@');
    const size_t plus = item.find('+', at == std::string::npos ? 0 : at);
    Fault fault{Kind::Gone, 0, 1};
    bool known = false;
    for (const auto& k : kKinds) {
      if (item.compare(0, at, k.name) == 0) {
        fault.kind = k.kind;
        known = true;
      }
    }
    try {
      // Thrown so that a bad kind ends in the same handler as a number std::stol cannot read.
      if (!known || at == std::string::npos) throw std::invalid_argument("kind");
      fault.request = std::stol(
          item.substr(at + 1, plus == std::string::npos ? std::string::npos : plus - at - 1));
      if (plus != std::string::npos) fault.writes = std::stol(item.substr(plus + 1));
    } catch (const std::exception&) {
      known = false;
    }
    // Since last starts at 0, this also rejects request numbers below 1.
    if (!known || fault.request <= last || fault.writes < 1) {
      if (error != nullptr)
        *error = "cannot read the disk fault '" + item + "' (KIND@N+K, N rising, K >= 1)";
      return false;
    }
    last = fault.request;
    faults.push_back(fault);
  }
  return true;
}

}  // namespace

bool InstallDiskFaultsForTests(SaveStore& store, const fs::path& dataDir,
                               const std::string& schedule, std::string* error) {
  std::vector<Fault> faults;
  if (!Parse(schedule, faults, error)) return false;
  // The hook's lambda shares ownership of the schedule, which keeps its place between writes and
  // mends an active fault when the last owner goes.
  auto plan = std::make_shared<Schedule>(dataDir, std::move(faults));
  store.beforeWriteForTests = [plan](long request, bool retry) {
    plan->BeforeWrite(request, retry);
  };
  return true;
}

}  // namespace paw
