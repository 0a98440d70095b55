// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Counts the saves written into a data directory: each one ends as the save file replaced
// (a finished temporary renamed over it) or written and closed in place.

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "save/save_file.h"

namespace paw::testing {

class SaveWatch {
 public:
  explicit SaveWatch(const std::filesystem::path& dataDir)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, dataDir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~SaveWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  bool watching() const { return fd_ >= 0; }

  // Saves written since the last call (or since the watch began).
  int Take() {
    int saves = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) return saves;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && std::string_view(event->name) == SaveFile::FILE_NAME) ++saves;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

 private:
  int fd_;
};

}  // namespace paw::testing
