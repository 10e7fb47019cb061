#include "convert/wavefront.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>
#include <vector>

namespace tavlin {

namespace {

// One pool thread runs the cells line by line, then the followers: the order
// every schedule gives the same results as.
void RunInOrder(int lines, int cells, const std::function<void(int, int, int)>& cellTask,
                const WavefrontFollowers& followers) {
  for (int y = 0; y < lines; ++y)
    for (int c = 0; c < cells; ++c) cellTask(0, y, c);
  if (lines > 0)
    for (int f = 0; f < followers.count; ++f) followers.task(0, f);
}

// The cells are not handed to threads by line: every thread takes whichever
// cell is ready (the next of a line whose line above is far enough ahead), so
// a thread the system puts aside holds up only the cell it is working on, and
// a thread that waits holds up nothing.
class Wavefront {
 public:
  Wavefront(int lines, int cells, int lead, const std::function<void(int, int, int)>& cellTask,
            const WavefrontFollowers& followers)
      : lines_(lines), cells_(cells), lead_(lead), cellTask_(cellTask), followers_(followers),
        state_(size_t(lines)), left_(lines * cells + followers.count) {}

  // One thread's share: takes ready work until none is left to take. The
  // first exception of any thread stops every thread from taking more; each
  // thread throws on its own, for the pool to pass on the first.
  void work(int thread) {
    std::exception_ptr error;
    int line = -1;
    for (;;) {
      // Read before anything is looked at, so that whatever changes after the
      // look (work readied, the last work taken, a failure) ends the wait.
      const unsigned seen = progress_.load(std::memory_order_acquire);
      if (failed_.load(std::memory_order_acquire) || left_.load(std::memory_order_acquire) == 0) break;
      // A thread goes on along its line while it can, where the line's data is warm.
      int cell = line >= 0 ? claimCell(line) : -1;
      if (cell < 0) cell = findCell(line);
      if (cell >= 0) {
        attempt(error, [&] { cellTask_(thread, line, cell); });
        // A line whose cell failed stays taken, so that no line below goes past it.
        if (!error) state_[size_t(line)].state.store(2 * (cell + 1), std::memory_order_release);
        advance();
      } else if (const int f = claimFollower(); f >= 0) {
        attempt(error, [&] { followers_.task(thread, f); });
        advance();
      } else {
        waitForProgress(seen);
      }
    }
    if (error) std::rethrow_exception(error);
  }

 private:
  // A line's state: twice its finished cells, plus one while a thread works on the next.
  struct alignas(64) Line {
    std::atomic<int> state{0};
  };

  int finished(int y) const { return state_[size_t(y)].state.load(std::memory_order_acquire) >> 1; }

  // Line y's next cell, taken for this thread when it is ready; -1 when not.
  int claimCell(int y) {
    std::atomic<int>& state = state_[size_t(y)].state;
    int s = state.load(std::memory_order_acquire);
    const int c = s >> 1;
    if ((s & 1) != 0 || c >= cells_) return -1;
    if (y > 0 && finished(y - 1) < std::min(c + lead_ + 1, cells_)) return -1;
    if (!state.compare_exchange_strong(s, s | 1, std::memory_order_acq_rel)) return -1;
    taken();
    return c;
  }

  // The uppermost line with a ready cell, from the first unfinished line down
  // to the first line not yet past its first cell, below which none can be.
  int findCell(int& line) {
    int y = top_.load(std::memory_order_relaxed);
    while (y < lines_ && finished(y) == cells_) ++y;
    for (int known = top_.load(std::memory_order_relaxed); known < y && !top_.compare_exchange_weak(known, y);) {
    }
    for (; y < lines_; ++y) {
      if (const int c = claimCell(y); c >= 0) {
        line = y;
        return c;
      }
      if (finished(y) == 0) break;
    }
    return -1;
  }

  // The next follower, taken when the last line is far enough ahead; -1 when not.
  int claimFollower() {
    int f = nextFollower_.load(std::memory_order_acquire);
    if (f >= followers_.count || finished(lines_ - 1) < std::min(f + followers_.lead + 1, cells_)) return -1;
    if (!nextFollower_.compare_exchange_strong(f, f + 1, std::memory_order_acq_rel)) return -1;
    taken();
    return f;
  }

  // Once the last work is taken, the waiting threads leave at once rather
  // than when it is finished: the batch ends without waiting for them to wake.
  void taken() {
    if (left_.fetch_sub(1, std::memory_order_acq_rel) == 1) advance();
  }

  void attempt(std::exception_ptr& error, const auto& task) {
    try {
      task();
    } catch (...) {
      error = std::current_exception();
      failed_.store(true, std::memory_order_release);
    }
  }

  // After every cell and follower: tells the waiting threads, which may now
  // find work, or find that none is left or that a task failed.
  void advance() {
    progress_.fetch_add(1, std::memory_order_release);
    progress_.notify_all();
  }

  // Mostly for less time than it takes to wake a sleeping thread: looks again
  // for a while, yielding after the first microseconds (a thread that waits
  // holds nobody up), before it sleeps.
  void waitForProgress(unsigned seen) {
    const auto start = std::chrono::steady_clock::now();
    for (auto now = start; now - start < std::chrono::microseconds(200); now = std::chrono::steady_clock::now()) {
      for (int i = 0; i < 64; ++i) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (progress_.load(std::memory_order_acquire) != seen) return;
      }
      if (now - start > std::chrono::microseconds(20)) std::this_thread::yield();
    }
    progress_.wait(seen, std::memory_order_acquire);
  }

  const int lines_, cells_, lead_;
  const std::function<void(int, int, int)>& cellTask_;
  const WavefrontFollowers& followers_;
  std::vector<Line> state_;
  alignas(64) std::atomic<int> left_;  // cells and followers not yet taken
  alignas(64) std::atomic<unsigned> progress_{0};
  alignas(64) std::atomic<int> top_{0};  // no line above it has a cell left
  std::atomic<int> nextFollower_{0};
  std::atomic<bool> failed_{false};
};

}  // namespace

void RunWavefront(WorkerPool& pool, int lines, int cells, int lead,
                  const std::function<void(int thread, int line, int cell)>& cellTask,
                  const WavefrontFollowers& followers) {
  if (lines <= 0) return;
  if (pool.size() == 1) return RunInOrder(lines, cells, cellTask, followers);
  Wavefront wavefront(lines, std::max(cells, 0), lead, cellTask, followers);
  pool.forEach(pool.size(), [&](int thread, int) { wavefront.work(thread); });
}

}  // namespace tavlin
