// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/preferences.h"

#include <new>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/files.h"
#include "platform/log.h"

namespace paw {

// Keeps string values in a map that is filled from the JSON file once, here, and written back
// whole by Flush; setting and deleting in between change memory alone. A missing file is no error:
// the store just starts empty. Content that cannot be used goes through KeepAside, which either
// moves the file out of the way or sets held_, and held_ makes later calls to Flush refuse to
// write.
Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  RemoveStaleTemporaries(file_);
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string error;
  ReadProblem problem = ReadProblem::None;
  const auto text = ReadTextFile(file_, &error, kMaxDataFileBytes, &problem);
  if (!text) {
    // The file can vanish between the exists test and the read; then there is nothing to keep
    // aside.
    if (problem != ReadProblem::Missing) KeepAside(error);
    return;
  }
  int dropped = 0;
  try {
    // With exceptions off, a syntax error yields a discarded value, which is not an object, so
    // broken text and valid JSON such as [1] both end in KeepAside.
    const auto root = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) {
      KeepAside("not a JSON object");
      return;
    }
    for (const auto& [key, value] : root.items()) {
      if (value.is_string()) {
        values_.emplace(key, value.get<std::string>());
      } else {
        ++dropped;
      }
    }
  } catch (const std::bad_alloc&) {
    // Memory may run out halfway through the loop; without this, a half-filled map would later be
    // flushed as if it were the whole store.
    values_.clear();
    KeepAside("too large to read into memory");
    return;
  }
  if (dropped > 0) {
    Log("preferences file " + file_.string() + ": ignored " + std::to_string(dropped) +
        " value(s) that are not strings");
  }
}

void Preferences::KeepAside(const std::string& reason) {
  std::string error;
  if (const auto aside = MoveAside(file_, &error)) {
    Log("preferences file " + file_.string() + ": " + reason + "; kept as " + aside->string() +
        ", starting empty");
    return;
  }
  // Flushing over it would destroy what may still be the player's only copy.
  held_ = true;
  Log("preferences file " + file_.string() + ": " + reason + ", and it cannot be moved aside (" +
      error + "); starting empty, and it is left as it is");
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Preferences::SetString(const std::string& key, std::string value) {
  values_.insert_or_assign(key, std::move(value));
}

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::DeleteKey(const std::string& key) { values_.erase(key); }

void Preferences::DeleteAll() {
  std::erase_if(values_,
                [](const auto& entry) { return !entry.first.starts_with(SETTING_PREFIX); });
}

bool Preferences::Flush() {
  if (held_) {
    Log("preferences not written: " + file_.string() + " is a damaged file that is left as it is");
    return false;
  }
  // Starting from an object makes an empty store come out as {}, which the constructor accepts; a
  // default json value would be written as null.
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values_) root[key] = value;
  // Replacing bad UTF-8 instead of throwing: a stray byte must not lose the whole store.
  const std::string text =
      root.dump(2, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error;
  if (WriteFileAtomic(file_, text, &error)) return true;
  Log("could not write preferences to " + file_.string() + ": " + error);
  return false;
}

}  // namespace paw
