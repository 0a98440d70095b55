// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace paw {

unsigned ParallelThreads(unsigned maxThreads) {
#if defined(__EMSCRIPTEN_PTHREADS__)
  // A page's threads come from a pool of four made before the game starts, and one asked for
  // past it is refused. Two each keeps the painters, the pictures painted ahead and the sound
  // within it together, whatever the machine's core count.
  const unsigned cores = 2;
#else
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
#endif
  return maxThreads == 0 ? cores : std::min(maxThreads, cores);
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body,
                 const ParallelOptions& options) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex firstMutex;
  std::exception_ptr first;
  const auto work = [&] {
    try {
      for (std::size_t i = next++; i < count && !failed.load(); i = next++) body(i);
    } catch (...) {
      const std::lock_guard<std::mutex> lock(firstMutex);
      if (!first) first = std::current_exception();
      failed = true;
    }
  };
  // Joined on every way out, so no thread outlives the state it works on.
  struct Joiner {
    std::vector<std::thread> threads;
    ~Joiner() {
      for (std::thread& t : threads) t.join();
    }
  } helpers;
  const std::size_t wanted =
      std::min<std::size_t>(ParallelThreads(options.maxThreads), std::max<std::size_t>(count, 1));
  try {
    helpers.threads.reserve(wanted - 1);
    for (std::size_t i = 1; i < wanted; ++i) {
      helpers.threads.push_back(options.start ? options.start(work) : std::thread(work));
    }
  } catch (const std::system_error&) {
    // No more threads: the ones running, and this one, share what is left.
  } catch (const std::bad_alloc&) {
  }
  if (options.onCaller) {
    try {
      options.onCaller();
    } catch (...) {
      const std::lock_guard<std::mutex> lock(firstMutex);
      if (!first) first = std::current_exception();
      failed = true;
    }
  }
  work();
  for (std::thread& t : helpers.threads) t.join();
  helpers.threads.clear();
  if (first) std::rethrow_exception(first);
}

}  // namespace paw
