// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files in the persistent data directory. Every write replaces its target atomically, so a
// crash or a full disk leaves either the old file or the new one, never a torn one.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace paw {

// The largest save or preferences file the game reads; anything bigger is not one of ours.
inline constexpr std::size_t kMaxDataFileBytes = 1 << 20;

// Why a read gave nothing.
enum class ReadProblem { None, Missing, NotRegular, TooLarge, Unreadable };

// The whole content of a regular file; nullopt (with the reason in `error` and `problem`)
// when it is missing, not a regular file (checked before opening, so a FIFO or a device never
// blocks), larger than `maxBytes`, or cannot be read. Never throws.
std::optional<std::string> ReadTextFile(
    const std::filesystem::path& file, std::string* error = nullptr,
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max(), ReadProblem* problem = nullptr);

// Replaces `target` with `bytes`: writes a temporary file beside it, syncs it and renames it
// over the target. A symbolic link is written through: its final target is replaced, beside
// itself, and the link stays. On failure the target is untouched, the temporary is removed
// and `error` says why. Never throws.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     std::string* error = nullptr);

// Moves a damaged `file` out of the way under a name of its own beside it (FILE.corrupt, then
// FILE.corrupt-2, -3, ...), keeping only the newest `keep` such copies. Follows symbolic links
// to a regular file (moved beside itself); a link to anything else, or a loop of links, is
// moved instead. The new name, or nullopt (with the reason) when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string* error = nullptr, int keep = 5);

// Removes temporaries that interrupted writes of `target` left beside it (TARGET.tmp-PID-N,
// regular files only, in its own directory only; a link is not followed). Temporaries of
// another running process are left alone; this process writes synchronously, so none of its
// own is in use when this runs. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& target);

// Where the game keeps its files: $XDG_DATA_HOME/pawescape, else
// $HOME/.local/share/pawescape, else ./pawescape-data.
std::filesystem::path DefaultDataDir();

// Creates `dir` and its parents when missing; false (with the reason) when it cannot exist as
// a directory.
bool EnsureDirectory(const std::filesystem::path& dir, std::string* error = nullptr);

// An exclusive hold on a data directory, so two copies of the game never play on the same
// save (the last writer would win). Held while the object lives; the system lets go when the
// process ends, however it ends.
class DirectoryLock {
 public:
  static constexpr const char* FILE_NAME = "pawescape.lock";

  enum class Outcome {
    Held,           // this process holds the directory
    HeldElsewhere,  // another process holds it
    Unavailable,    // no lock file can be made there (read-only, not a directory): played unlocked
  };

  // Takes the hold without waiting. `error` says why for the two other outcomes.
  static DirectoryLock Acquire(const std::filesystem::path& dir, std::string* error = nullptr);

  DirectoryLock(DirectoryLock&& other) noexcept;
  DirectoryLock& operator=(DirectoryLock&& other) noexcept;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();

  Outcome outcome() const { return outcome_; }

 private:
  DirectoryLock(Outcome outcome, int fd) : outcome_(outcome), fd_(fd) {}
  Outcome outcome_;
  int fd_;
};

}  // namespace paw
