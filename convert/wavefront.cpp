#include "convert/wavefront.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>
#include <vector>

namespace tavlin {

namespace {

// A line waits for the line above about once per cell, mostly for less time
// than it takes to wake a sleeping thread: it looks again for a while,
// yielding after the first microseconds in case the line above waits for a
// core, before it sleeps.
void WaitUntilAtLeast(const std::atomic<int>& counter, int wanted) {
  int seen = counter.load(std::memory_order_acquire);
  if (seen >= wanted) return;
  const auto start = std::chrono::steady_clock::now();
  for (auto now = start; now - start < std::chrono::microseconds(200); now = std::chrono::steady_clock::now()) {
    for (int i = 0; i < 64; ++i) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
      if (counter.load(std::memory_order_acquire) >= wanted) return;
    }
    if (now - start > std::chrono::microseconds(20)) std::this_thread::yield();
  }
  for (seen = counter.load(std::memory_order_acquire); seen < wanted; seen = counter.load(std::memory_order_acquire))
    counter.wait(seen, std::memory_order_acquire);
}

}  // namespace

void RunWavefront(WorkerPool& pool, int lines, int cells, int lead,
                  const std::function<void(int thread, int line, int cell)>& cellTask,
                  const WavefrontFollowers& followers) {
  // One cache line per line's count, so that lines do not slow each other.
  struct alignas(64) Finished {
    std::atomic<int> cells{0};
  };
  std::vector<Finished> finished(size_t(std::max(lines, 0)));
  // A task that throws ends the work: the tasks under way go on without
  // calling theirs, so that no line waits for ever, and then throw it on for
  // the pool to pass on.
  std::atomic<bool> failed{false};
  auto attempt = [&](std::exception_ptr& error, auto&& task) {
    if (error || failed.load(std::memory_order_relaxed)) return;
    try {
      task();
    } catch (...) {
      error = std::current_exception();
      failed.store(true);
    }
  };
  // Lines are taken in order, and the followers after them, so what a task
  // waits for has been taken before it and is never waiting for it in turn.
  pool.forEach(lines + (lines > 0 ? followers.count : 0), [&](int thread, int y) {
    std::exception_ptr error;
    if (y >= lines) {
      const int f = y - lines;
      WaitUntilAtLeast(finished[size_t(lines - 1)].cells, std::min(f + followers.lead + 1, cells));
      attempt(error, [&] { followers.task(thread, f); });
    } else {
      std::atomic<int>& done = finished[size_t(y)].cells;
      for (int c = 0; c < cells; ++c) {
        if (y > 0) WaitUntilAtLeast(finished[size_t(y - 1)].cells, std::min(c + lead + 1, cells));
        attempt(error, [&] { cellTask(thread, y, c); });
        done.store(c + 1, std::memory_order_release);
        done.notify_all();
      }
    }
    if (error) std::rethrow_exception(error);
  });
}

}  // namespace tavlin
