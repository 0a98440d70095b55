#pragma once

// The save file: one record, one file, overwritten whole at every save.

#include <filesystem>
#include <optional>

#include "save/save_data.h"

namespace paw {

class SaveFile {
 public:
  static constexpr const char* FILE_NAME = ".savedata.json";
  static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

  // The file is `dataDir`/.savedata.json; nothing is touched until Read or Write.
  explicit SaveFile(std::filesystem::path dataDir);

  const std::filesystem::path& path() const { return path_; }

  bool Exists() const;

  // The stored record, repaired where needed. nullopt when there is no usable record: the
  // file is absent, unreadable, or not a JSON object (then it is kept aside as .corrupt).
  std::optional<SaveData> Read();

  // Reads the stored record into `record` and logs the scene it resumes; false when there
  // is no usable record, and the owner then creates a new one.
  bool LoadInto(SaveData& record);

  // Replaces the file with the record. False (and a log line) on failure; the previous file
  // is then left as it was and the next save simply tries again.
  bool Write(const SaveData& data);

 private:
  std::filesystem::path path_;
};

}  // namespace paw
