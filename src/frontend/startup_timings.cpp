// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/startup_timings.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace paw::window {
namespace {

using Clock = std::chrono::steady_clock;

// How long ago the kernel started this process, from its record in /proc (in clock ticks
// since boot); 0 when it cannot be read.
Clock::duration SinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text;
  std::getline(stat, text);
  const auto close = text.rfind(')');
  if (close == std::string::npos) return {};
  // After the name come the state (field 3) and on to the start time (field 22).
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (int i = 3; i < 22 && fields >> field;) ++i;
  unsigned long long ticks = 0;
  timespec boot{};
  const long perSecond = sysconf(_SC_CLK_TCK);
  if (!(fields >> ticks) || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return {};
  const double ago = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9 -
                     static_cast<double>(ticks) / static_cast<double>(perSecond);
  if (ago < 0 || ago > 60) return {};
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(ago));
}

// Taken during static initialisation and moved back to when the process started, so that the
// loading of the program and its libraries counts too.
const Clock::time_point kLaunched = Clock::now() - SinceProcessStart();

std::string Ms(double ms) { return std::to_string(static_cast<long>(std::lround(ms))) + " ms"; }

}  // namespace

double MsSinceLaunch() {
  return std::chrono::duration<double, std::milli>(Clock::now() - kLaunched).count();
}

ResidentMemory ReadResidentMemory() {
  ResidentMemory memory;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    const auto kib = [&line] { return std::stod(line.substr(6)) / 1024.0; };
    if (line.rfind("VmRSS:", 0) == 0) memory.nowMiB = kib();
    if (line.rfind("VmHWM:", 0) == 0) memory.peakMiB = kib();
  }
  return memory;
}

void StartupTimings::Phase(const std::string& what) {
  if (!on_) return;
  const double now = MsSinceLaunch();
  Log("timings: " + what + " at " + Ms(now) + " (+" + Ms(now - last_) + ")");
  last_ = now;
}

void StartupTimings::FirstFrame(const std::string& detail) {
  if (!on_ || drewFirst_) return;
  drewFirst_ = true;
  const double now = MsSinceLaunch();
  Log("timings: first frame drawn " + Ms(now) + " after launch (+" + Ms(now - last_) +
      (detail.empty() ? "" : ", " + detail) + ")");
  last_ = now;
}

}  // namespace paw::window
