#include "save/save_file.h"

#include <vector>

#include <string>
#include <system_error>
#include <utility>

#include "platform/files.h"
#include "platform/log.h"

namespace paw {

SaveFile::SaveFile(std::filesystem::path dataDir) : path_(std::move(dataDir) / FILE_NAME) {}

bool SaveFile::Exists() const {
  std::error_code ec;
  return std::filesystem::exists(path_, ec);
}

std::optional<SaveData> SaveFile::Read() {
  if (!Exists()) return std::nullopt;
  std::string error;
  const auto text = ReadTextFile(path_, &error);
  if (!text) {
    Log("save file unreadable, starting a new record: " + error);
    return std::nullopt;
  }
  SaveParse parsed = ParseSaveData(*text);
  if (!parsed.valid) {
    // Kept aside rather than overwritten, so a damaged save can still be looked at.
    std::filesystem::path aside = path_;
    aside += CORRUPT_SUFFIX;
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
      Log("save file " + path_.string() + " is not a save record and could not be moved to " +
          aside.string() + " (" + ec.message() + "); starting a new record");
    } else {
      Log("save file " + path_.string() + " is not a save record; moved to " + aside.string() +
          ", starting a new record");
    }
    return std::nullopt;
  }
  if (!parsed.repairs.empty()) {
    // Older or hand-made files often lack many members: count those, name the rest.
    static constexpr std::string_view kMissing = ": missing, default kept";
    std::vector<std::string> missing;
    std::string named;
    for (const auto& repair : parsed.repairs) {
      const bool isMissing = repair.size() > kMissing.size() &&
                             repair.compare(repair.size() - kMissing.size(), kMissing.size(), kMissing) == 0;
      if (isMissing) {
        missing.push_back(repair.substr(0, repair.size() - kMissing.size()));
      } else {
        named += " " + repair + ";";
      }
    }
    std::string line = "save file " + path_.string() + " repaired:" + named;
    if (missing.size() > 5) {
      line += " " + std::to_string(missing.size()) + " missing members take their defaults;";
    } else if (!missing.empty()) {
      line += " missing, defaults kept:";
      for (const auto& name : missing) line += " " + name + ",";
      line.back() = ';';
    }
    line.pop_back();
    Log(line);
  }
  return std::move(parsed.data);
}

bool SaveFile::LoadInto(SaveData& record) {
  auto stored = Read();
  if (!stored) return false;
  record = std::move(*stored);
  Log("save loaded; scene to resume: " + record.gameSceneName);
  return true;
}

bool SaveFile::Write(const SaveData& data) {
  std::string error;
  if (WriteFileAtomic(path_, SerializeSaveData(data), &error)) return true;
  Log("could not save the game to " + path_.string() + ": " + error);
  return false;
}

}  // namespace paw
