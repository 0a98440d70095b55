// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The preferences store: a few string values kept in memory and written to one file on Flush.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace paw {

class Preferences {
 public:
  static constexpr const char* FILE_NAME = "preferences.json";

  // Loads `file` when present. A file that cannot be read, is over kMaxDataFileBytes or is not
  // a JSON object is kept aside (FILE.corrupt, ...) and the store starts empty, with a log
  // line; one that cannot even be moved is never flushed over. Clears temporaries that
  // interrupted flushes left behind.
  explicit Preferences(std::filesystem::path file);

  const std::filesystem::path& path() const { return file_; }

  // The value under `key`, or `fallback` when there is none.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetString(const std::string& key, std::string value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  // Forgets every value but the player's own settings (keys starting with SETTING_PREFIX),
  // which a new game keeps.
  void DeleteAll();
  static constexpr std::string_view SETTING_PREFIX = "setting.";

  // Writes the whole store atomically as a JSON object with sorted keys. Changes reach the
  // disk only here; false (and a log line) on failure.
  bool Flush();

 private:
  void KeepAside(const std::string& reason);

  std::filesystem::path file_;
  bool held_ = false;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace paw
