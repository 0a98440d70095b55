// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_file.h"

#include <new>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"

namespace paw {
namespace {

// Damaged save files that could not be moved aside: saving over one would destroy it, so
// this run plays on without saving there.
std::set<std::filesystem::path>& Held() {
  // One set for the whole process, keyed by path: a second SaveFile on the same path is held too,
  // and no entry is ever removed.
  static std::set<std::filesystem::path> held;
  return held;
}

}  // namespace

SaveFile::SaveFile(const std::filesystem::path& dataDir) : path_(dataDir / FILE_NAME) {}

bool SaveFile::Exists() const {
  // The name itself, not what it links to: a dangling link or a loop is still something there.
  std::error_code ec;
  // The error_code overload does not throw; a status that cannot be determined counts as nothing
  // there.
  return std::filesystem::exists(std::filesystem::symlink_status(path_, ec));
}

void SaveFile::KeepAside(const std::string& reason) {
  std::string error;
  if (const auto aside = MoveAside(path_, &error)) {
    keptAs_ = aside;
    Log("save file " + path_.string() + ": " + reason + "; kept as " + aside->string() +
        ", starting a new record");
    return;
  }
  // From here held() is true and Write refuses this path; keptAs_ is not set.
  Held().insert(path_);
  Log("save file " + path_.string() + ": " + reason + ", and it cannot be moved aside (" + error +
      "); it is left as it is and progress will not be saved until the game restarts");
}

std::optional<SaveData> SaveFile::Read(LoadResult* result) {
  const auto outcome = [&](LoadResult r) {
    if (result != nullptr) *result = r;
    return std::nullopt;
  };
  // Done before the existence check, so leftovers go even when there is no save file.
  RemoveStaleTemporaries(path_);
  if (!Exists()) return outcome(LoadResult::NoFile);
  std::string error;
  ReadProblem problem = ReadProblem::None;
  const auto text = ReadTextFile(path_, &error, kMaxDataFileBytes, &problem);
  if (!text) {
    // The file can vanish between Exists and the read; then there is nothing to move aside.
    if (problem == ReadProblem::Missing) return outcome(LoadResult::NoFile);
    KeepAside(error);
    return outcome(LoadResult::Damaged);
  }
  SaveParse parsed;
  // Running out of memory while parsing is handled like any other damaged file instead of ending
  // the load with an exception.
  try {
    parsed = ParseSaveData(*text);
  } catch (const std::bad_alloc&) {
    KeepAside("too large to read into memory");
    return outcome(LoadResult::Damaged);
  }
  if (!parsed.valid) {
    KeepAside("not a save record");
    return outcome(LoadResult::Damaged);
  }
  RepairResumeScene(parsed);
  if (!parsed.repairs.empty()) {
    // Older or hand-made files often lack many members: count those, name the rest.
    static constexpr std::string_view kMissing = ": missing, default kept";
    std::vector<std::string> missing;
    std::string named;
    for (const auto& repair : parsed.repairs) {
      // A repair counts as missing only if a name precedes the 23-character suffix: "itemKey:
      // missing, default kept" has 30 characters, so the first 7, "itemKey", are kept.
      const bool isMissing =
          repair.size() > kMissing.size() &&
          repair.compare(repair.size() - kMissing.size(), kMissing.size(), kMissing) == 0;
      if (isMissing) {
        missing.push_back(repair.substr(0, repair.size() - kMissing.size()));
      } else {
        named += " " + repair + ";";
      }
    }
    std::string line = "save file " + path_.string() + " repaired:" + named;
    // Five missing members are still named one by one; six or more give only their number.
    if (missing.size() > 5) {
      line += " " + std::to_string(missing.size()) + " missing members take their defaults;";
    } else if (!missing.empty()) {
      line += " missing, defaults kept:";
      for (const auto& name : missing) line += " " + name + ",";
      line.back() = ';';
    }
    // Every part added above ends in ';', so exactly one is left over: names a and b give " a, b,"
    // then " a, b;" and finally " a, b".
    line.pop_back();
    Log(line);
  }
  if (result != nullptr) *result = LoadResult::Loaded;
  // A member of a local is not moved implicitly; without std::move the record would be copied.
  return std::move(parsed.data);
}

SaveFile::LoadResult SaveFile::Load(SaveData& record) {
  LoadResult result = LoadResult::NoFile;
  auto stored = Read(&result);
  if (!stored) return result;
  record = std::move(*stored);
  Log("save loaded; scene to resume: " + QuoteForLog(record.gameSceneName));
  return LoadResult::Loaded;
}

bool SaveFile::held() const { return Held().contains(path_); }

bool SaveFile::Write(const SaveData& data, std::string* error) {
  if (error != nullptr) error->clear();
  // The error stays empty here, which is how the logging overload tells a refusal from a failed
  // write and keeps quiet.
  if (held()) return false;
  return WriteFileAtomic(path_, SerializeSaveData(data), error);
}

bool SaveFile::Write(const SaveData& data) {
  std::string error;
  if (Write(data, &error)) return true;
  if (!error.empty()) Log("could not save the game to " + path_.string() + ": " + error);
  return false;
}

}  // namespace paw
