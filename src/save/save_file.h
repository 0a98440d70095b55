// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The save file: one record, one file, overwritten whole at every save.

#include <filesystem>
#include <optional>
#include <string>

#include "save/save_data.h"

namespace paw {

class SaveFile {
 public:
  static constexpr const char* FILE_NAME = ".savedata.json";
  static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

  // What reading the file gave.
  enum class LoadResult {
    Loaded,   // a record, repaired where needed
    NoFile,   // nothing there yet: the first launch
    Damaged,  // something there that is no record: kept aside (or, when it cannot be moved,
              // left untouched and never saved over during this run)
  };

  // The file is `dataDir`/.savedata.json; nothing is touched until Read or Write.
  explicit SaveFile(const std::filesystem::path& dataDir);

  const std::filesystem::path& path() const { return path_; }

  bool Exists() const;

  // The stored record, repaired where needed. nullopt when there is no usable record: the
  // file is absent, or unreadable, too large, not a regular file or not a JSON object (then
  // it is kept aside as .corrupt, .corrupt-2, ...). Also clears temporaries that interrupted
  // saves left behind. `result`, when given, says which.
  std::optional<SaveData> Read(LoadResult* result = nullptr);

  // Reads the stored record into `record` (left as it was unless Loaded) and logs the scene
  // it resumes.
  LoadResult Load(SaveData& record);
  // Load that only says whether a record was read; the owner creates a new one otherwise.
  bool LoadInto(SaveData& record) { return Load(record) == LoadResult::Loaded; }

  // Replaces the file with the record. False (and a log line) on failure; the previous file
  // is then left as it was and the next save simply tries again. Refused for a damaged file
  // that could not be moved aside.
  bool Write(const SaveData& data);
  // The same without the log line: `error` says why it failed (left empty when refused).
  bool Write(const SaveData& data, std::string* error);
  // A damaged file that could not be moved aside: no save replaces it during this run.
  bool held() const;

  // After a Damaged read: where the damaged file now lies, or nullopt when it could not be
  // moved and this run therefore plays without saving.
  const std::optional<std::filesystem::path>& keptAs() const { return keptAs_; }

 private:
  // Moves the damaged file aside, or holds it when that fails; logs which, with `reason`.
  void KeepAside(const std::string& reason);

  std::filesystem::path path_;
  std::optional<std::filesystem::path> keptAs_;
};

}  // namespace paw
