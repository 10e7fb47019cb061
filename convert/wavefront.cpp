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
// a thread that waits holds up nothing. A thread that finishes a cell goes on
// with what that cell made ready, its line's next cell or the next of the line
// below, and tells the waiting threads only when it leaves ready work behind,
// so that they do not look the lines over after every cell.
class Wavefront {
 public:
  Wavefront(int lines, int cells, int lead, const std::function<void(int, int, int)>& cellTask,
            const WavefrontFollowers& followers)
      : lines_(lines), cells_(cells), lead_(lead), cellTask_(cellTask), followers_(followers), state_(size_t(lines)) {}

  // One thread's share: takes ready work until none is left to take. The
  // first exception of any thread stops every thread from taking more; each
  // thread throws on its own, for the pool to pass on the first.
  void work(int thread) {
    std::exception_ptr error;
    Work next;
    int last = -1;  // the line of this thread's last cell
    for (;;) {
      // Read before anything is looked at, so that whatever changes after the
      // look (work readied, the last work taken, a failure) ends the wait.
      const unsigned seen = progress_.load(std::memory_order_acquire);
      if (failed_.load(std::memory_order_acquire) || (!next.found() && allTaken())) break;
      // A thread that waited for its line, most often the one below a busy line, looks there first.
      if (!next.found() && last >= 0) next = claimCell(last);
      if (!next.found()) next = findWork();
      if (!next.found()) {
        if (waitForProgress(seen, last)) continue;
        break;
      }
      const Work done = next;
      next = {};
      if (done.line < 0) {
        attempt(error, [&] { followers_.task(thread, done.cell); });
        continue;
      }
      attempt(error, [&] { cellTask_(thread, done.line, done.cell); });
      if (error) {
        // The line stays taken, so that no line below goes past the failed cell.
        advance();
        break;
      }
      state_[size_t(done.line)].state.store(2 * (done.cell + 1), std::memory_order_release);
      last = done.line;
      next = takeMadeReady(done.line);
    }
    if (error) std::rethrow_exception(error);
  }

 private:
  // A line's state: twice its finished cells, plus one while a thread works on the next.
  struct alignas(64) Line {
    std::atomic<int> state{0};
  };
  // A cell of a line, or with line -1 the follower `cell`; none with cell -1.
  struct Work {
    int line = -1, cell = -1;
    bool found() const { return cell >= 0; }
  };

  int finished(int y) const { return state_[size_t(y)].state.load(std::memory_order_acquire) >> 1; }

  // The last line's last cell taken (every other cell is finished by then) and every follower.
  bool allTaken() const {
    return state_[size_t(lines_ - 1)].state.load(std::memory_order_acquire) >= 2 * cells_ - 1 &&
           nextFollower_.load(std::memory_order_acquire) >= followers_.count;
  }

  bool cellReady(int y, int s) const {
    const int c = s >> 1;
    return (s & 1) == 0 && c < cells_ && (y == 0 || finished(y - 1) >= std::min(c + lead_ + 1, cells_));
  }

  // Line y's next cell, taken for this thread when it is ready.
  Work claimCell(int y) {
    std::atomic<int>& state = state_[size_t(y)].state;
    int s = state.load(std::memory_order_acquire);
    if (!cellReady(y, s) || !state.compare_exchange_strong(s, s | 1, std::memory_order_acq_rel)) return {};
    // Only the last line's last cell or the last follower can be the last work taken.
    if (y + 1 == lines_ && (s >> 1) + 1 == cells_ && allTaken()) advance();
    return {y, s >> 1};
  }

  bool followerReady(int f) const {
    return f < followers_.count && finished(lines_ - 1) >= std::min(f + followers_.lead + 1, cells_);
  }

  // The next follower, taken when the last line is far enough ahead.
  Work claimFollower() {
    int f = nextFollower_.load(std::memory_order_acquire);
    if (!followerReady(f) || !nextFollower_.compare_exchange_strong(f, f + 1, std::memory_order_acq_rel)) return {};
    if (f + 1 == followers_.count && allTaken()) advance();
    return {-1, f};
  }

  // The uppermost line with a ready cell, from the first unfinished line down
  // to the first line not yet past its first cell, below which none can be;
  // else a ready follower.
  Work findWork() {
    int y = top_.load(std::memory_order_relaxed);
    while (y < lines_ && finished(y) == cells_) ++y;
    for (int known = top_.load(std::memory_order_relaxed); known < y && !top_.compare_exchange_weak(known, y);) {
    }
    for (; y < lines_; ++y) {
      if (const Work w = claimCell(y); w.found()) return w;
      if (finished(y) == 0) break;
    }
    return claimFollower();
  }

  // What finishing a cell of line y can have made ready: the line's next
  // cell, the next cell of the line below, or (after the last line's cell) a
  // follower. Takes the first for this thread; wakes the others when more is
  // ready than this thread takes.
  Work takeMadeReady(int y) {
    Work taken = claimCell(y);
    const bool last = y + 1 == lines_;
    auto readyBelow = [&] { return !last && cellReady(y + 1, state_[size_t(y + 1)].state.load(std::memory_order_acquire)); };
    auto followerNext = [&] { return last && followerReady(nextFollower_.load(std::memory_order_acquire)); };
    if (!taken.found()) taken = last ? claimFollower() : claimCell(y + 1);
    if (taken.found() && (readyBelow() || followerNext())) advance();
    return taken;
  }

  void attempt(std::exception_ptr& error, const auto& task) {
    try {
      task();
    } catch (...) {
      error = std::current_exception();
      failed_.store(true, std::memory_order_release);
    }
  }

  // Tells the waiting threads to look again: there is work, or none is left
  // to take, or a task failed.
  void advance() { progress_.fetch_add(1, std::memory_order_release); }

  // Whether anything changed within a short while, less than it takes to
  // wake a sleeping thread; it yields after the first microseconds, in case
  // what it waits for waits for a core. Line `last`'s next cell is watched
  // for itself too, as the line above finishes cells without telling anyone
  // whenever it takes its own next one. A thread with nothing to do for
  // longer leaves rather than sleeps: the threads at work go on with what
  // they make ready, and the run ends without waiting for a sleeper to wake.
  bool waitForProgress(unsigned seen, int last) {
    const auto start = std::chrono::steady_clock::now();
    for (auto now = start; now - start < std::chrono::microseconds(200); now = std::chrono::steady_clock::now()) {
      for (int i = 0; i < 64; ++i) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (progress_.load(std::memory_order_acquire) != seen) return true;
        if (last >= 0 && cellReady(last, state_[size_t(last)].state.load(std::memory_order_acquire))) return true;
      }
      if (now - start > std::chrono::microseconds(20)) std::this_thread::yield();
    }
    return false;
  }

  const int lines_, cells_, lead_;
  const std::function<void(int, int, int)>& cellTask_;
  const WavefrontFollowers& followers_;
  std::vector<Line> state_;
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
