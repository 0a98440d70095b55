// SPDX-License-Identifier: GPL-3.0-or-later
#include "slow_fsync.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<bool> gSlowSync{false};

}  // namespace

void paw::bench::SlowSyncs(bool on) { gSlowSync = on; }

// Stands in for the C library's fsync in this binary only: the game's own calls land here.
extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  if (gSlowSync) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return real(fd);
}
