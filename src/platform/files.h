#pragma once

// Files in the persistent data directory. Every write replaces its target atomically, so a
// crash or a full disk leaves either the old file or the new one, never a torn one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace paw {

// The whole content of a regular file; nullopt (with the reason in `error`) when unreadable.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file,
                                        std::string* error = nullptr);

// Replaces `target` with `bytes`: writes a temporary file beside it, syncs it and renames it
// over the target. On failure the target is untouched, the temporary is removed and `error`
// says why. Never throws.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     std::string* error = nullptr);

// Where the game keeps its files: $XDG_DATA_HOME/pawescape, else
// $HOME/.local/share/pawescape, else ./pawescape-data.
std::filesystem::path DefaultDataDir();

// Creates `dir` and its parents when missing; false (with the reason) when it cannot exist as
// a directory.
bool EnsureDirectory(const std::filesystem::path& dir, std::string* error = nullptr);

}  // namespace paw
