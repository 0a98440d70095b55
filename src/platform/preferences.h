#pragma once

// The preferences store: a few string values kept in memory and written to one file on Flush.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace paw {

class Preferences {
 public:
  static constexpr const char* FILE_NAME = "preferences.json";

  // Loads `file` when present; an unreadable or corrupt file gives an empty store and a log line.
  explicit Preferences(std::filesystem::path file);

  const std::filesystem::path& path() const { return file_; }

  // The value under `key`, or `fallback` when there is none.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetString(const std::string& key, std::string value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the whole store atomically as a JSON object with sorted keys. Changes reach the
  // disk only here; false (and a log line) on failure.
  bool Flush();

 private:
  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace paw
