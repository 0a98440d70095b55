// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Work spread over a bounded set of threads. Never more threads than cores, and a thread the
// system refuses (a process limit, no memory) only leaves its share to the others: at worst
// the calling thread does everything itself.

#include <cstddef>
#include <functional>
#include <thread>

namespace paw {

// Starts one thread running `work`; throws (as std::thread does) when it cannot.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

struct ParallelOptions {
  // The most threads at work at once, the calling one included; 0 is the core count. Never
  // more than the core count.
  unsigned maxThreads = 0;
  // Run on the calling thread before it joins the shared work (for work that must stay on
  // it, such as anything touching the font).
  std::function<void()> onCaller;
  // How threads start; replaced by tests to refuse some.
  ThreadStarter start;
};

// The number of threads ParallelFor may use for `maxThreads` (0: as many as cores).
unsigned ParallelThreads(unsigned maxThreads = 0);

// Calls body(i) once for every i in [0, count), spread over the threads. Returns once every
// call has ended and every thread it started is joined. If a call throws, the remaining
// indices are skipped and the first exception is rethrown here; none escapes a thread.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body,
                 const ParallelOptions& options = {});

}  // namespace paw
