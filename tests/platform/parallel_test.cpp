// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace paw {
namespace {

// Checks that ParallelFor calls its body exactly once per index, stays within a thread limit,
// copes with threads that fail to start and passes an exception back to its caller. The tests put
// their limit, and in one case a replacement thread starter, into a ParallelOptions through the
// helper below. Their bodies run on several threads at once, so they count into atomics and
// collect thread ids under a mutex. The totals are checked once ParallelFor has returned or
// thrown.
ParallelOptions Limit(unsigned maxThreads, ThreadStarter start = {}) {
  ParallelOptions options;
  options.maxThreads = maxThreads;
  options.start = std::move(start);
  return options;
}

TEST(ParallelFor, EveryIndexOnceAndNeverMoreThreadsThanAllowed) {
  const unsigned cores = ParallelThreads();
  for (const std::size_t count : {0u, 1u, 7u, 500u}) {
    for (const unsigned maxThreads : {0u, 1u, 2u, 1000u}) {
      SCOPED_TRACE(std::to_string(count) + " items on at most " + std::to_string(maxThreads));
      std::vector<std::atomic<int>> calls(count);
      std::atomic<int> running{0};
      std::atomic<int> mostRunning{0};
      std::mutex idsMutex;
      std::set<std::thread::id> ids;
      ParallelFor(
          count,
          [&](std::size_t i) {
            const int now = ++running;
            // Raises the maximum without a lock. A failed exchange reloads seen, so with now at 3
            // and another thread storing 4 first, the loop ends and keeps the 4.
            for (int seen = mostRunning;
                 now > seen && !mostRunning.compare_exchange_weak(seen, now);) {
            }
            ++calls[i];
            {
              const std::lock_guard<std::mutex> lock(idsMutex);
              ids.insert(std::this_thread::get_id());
            }
            --running;
          },
          Limit(maxThreads));
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i], 1) << i;
      // Zero means no limit of its own, and a larger limit is cut to the core count: with 8 cores,
      // 0 gives 8, 2 gives 2 and 1000 gives 8.
      const unsigned bound = maxThreads == 0 ? cores : std::min(maxThreads, cores);
      EXPECT_LE(static_cast<unsigned>(mostRunning.load()), bound);
      // Counting ids also catches an extra thread whose calls happened not to overlap the others.
      EXPECT_LE(ids.size(), bound);
    }
  }
}

// Under a process limit std::thread throws std::system_error: the work still gets done, by
// the threads that did start and by the caller.
TEST(ParallelFor, ThreadsTheSystemRefusesLeaveTheirShareToTheOthers) {
  for (const int allowed : {0, 1, 3}) {
    SCOPED_TRACE(allowed);
    int started = 0;
    const ThreadStarter start = [&](std::function<void()> work) {
      // With allowed at 1, the first request gets a real thread and the second one throws.
      if (started == allowed)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      ++started;
      return std::thread(std::move(work));
    };
    std::vector<std::atomic<int>> calls(300);
    std::mutex idsMutex;
    std::set<std::thread::id> ids;
    ParallelFor(
        calls.size(),
        [&](std::size_t i) {
          ++calls[i];
          const std::lock_guard<std::mutex> lock(idsMutex);
          ids.insert(std::this_thread::get_id());
        },
        Limit(8, start));
    for (const auto& c : calls) EXPECT_EQ(c, 1);
    // The extra one is the calling thread, which shares the work: 3 helpers give at most 4 ids.
    EXPECT_LE(ids.size(), static_cast<std::size_t>(allowed) + 1);
    if (allowed == 0) {
      EXPECT_EQ(ids, std::set<std::thread::id>{std::this_thread::get_id()});
    }
  }
}

// A thread that throws (an allocation failing while painting) must not end the program: the
// exception comes back to the caller once every thread has stopped, the rest is skipped.
TEST(ParallelFor, AThrowOnAnyThreadReachesTheCallerAfterAllHaveStopped) {
  struct Case {
    const char* name;
    bool inBody;  // else in the caller's own task, while the helpers work
  };
  for (const Case c : {Case{"in the shared work", true}, Case{"in the caller's task", false}}) {
    SCOPED_TRACE(c.name);
    std::atomic<int> running{0};
    std::atomic<int> done{0};
    const auto body = [&](std::size_t i) {
      ++running;
      if (c.inBody && i == 40) {
        // Lowered before the throw too, as the check for zero below would otherwise count this
        // call as still running.
        --running;
        throw std::bad_alloc();
      }
      ++done;
      --running;
    };
    ParallelOptions options = Limit(4);
    if (!c.inBody) options.onCaller = [] { throw std::runtime_error("font gone"); };
    bool caught = false;
    try {
      ParallelFor(100000, body, options);
    } catch (const std::bad_alloc&) {
      // An exception of the other case's type leaves caught false, so the type is checked as well
      // as the arrival.
      caught = c.inBody;
    } catch (const std::runtime_error&) {
      caught = !c.inBody;
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(running, 0) << "no thread still at work";
    EXPECT_LT(done, 100000) << "the rest is skipped";
  }
}

}  // namespace
}  // namespace paw
