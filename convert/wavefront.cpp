#include "convert/wavefront.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tavlin {

namespace {

void RunInOrder(int lines, int cells, const std::function<void(int, int, int)>& cellTask) {
  for (int y = 0; y < lines; ++y)
    for (int c = 0; c < cells; ++c) cellTask(0, y, c);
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
  Wavefront(const std::vector<WavefrontLine>& lines, int cells, const std::function<void(int, int, int)>& cellTask)
      : shape_(lines), lines_(int(lines.size())), cells_(cells), cellTask_(cellTask), state_(lines.size()) {}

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
        if (!waitForProgress(seen, last)) progress_.wait(seen, std::memory_order_acquire);
        continue;
      }
      const Work done = next;
      next = {};
      try {
        cellTask_(thread, done.line, done.cell);
      } catch (...) {
        error = std::current_exception();
        failed_.store(true, std::memory_order_release);
        // The cell stays taken and unfinished, so that no line below goes past it.
        advance();
        break;
      }
      finish(done);
      last = done.line;
      next = takeMadeReady(done.line);
    }
    if (error) std::rethrow_exception(error);
  }

 private:
  // A line's cells taken, and a bit for each one finished.
  struct alignas(64) Line {
    std::atomic<int> taken{0};
    std::atomic<uint64_t> done{0};
  };
  // A cell of a line; none with cell -1.
  struct Work {
    int line = -1, cell = -1;
    bool found() const { return cell >= 0; }
  };

  // The cells of line y finished with every cell before them.
  int finished(int y) const { return std::countr_one(state_[size_t(y)].done.load(std::memory_order_acquire)); }

  // The last line's last cell taken: every other cell is finished by then, or
  // on a line of cells side by side, taken.
  bool allTaken() const { return state_[size_t(lines_ - 1)].taken.load(std::memory_order_acquire) >= cells_; }

  // Whether cell c, line y's next to take, may start.
  bool cellReady(int y, int c) const {
    const WavefrontLine& line = shape_[size_t(y)];
    return c < cells_ && (line.sideBySide || finished(y) == c) &&
           (y == 0 || finished(y - 1) >= std::min(c + line.lead + 1, cells_));
  }
  bool nextReady(int y) const { return cellReady(y, state_[size_t(y)].taken.load(std::memory_order_acquire)); }

  // Line y's next cell, taken for this thread when it is ready.
  Work claimCell(int y) {
    std::atomic<int>& taken = state_[size_t(y)].taken;
    int c = taken.load(std::memory_order_acquire);
    if (!cellReady(y, c) || !taken.compare_exchange_strong(c, c + 1, std::memory_order_acq_rel)) return {};
    if (y + 1 == lines_ && c + 1 == cells_) advance();  // the last work taken
    return {y, c};
  }

  // The uppermost line with a ready cell, from the first unfinished line down
  // to the first line not yet past its first cell, below which none can be.
  Work findWork() {
    int y = top_.load(std::memory_order_relaxed);
    while (y < lines_ && finished(y) == cells_) ++y;
    for (int known = top_.load(std::memory_order_relaxed); known < y && !top_.compare_exchange_weak(known, y);) {
    }
    for (; y < lines_; ++y) {
      if (const Work w = claimCell(y); w.found()) return w;
      if (finished(y) == 0) break;
    }
    return {};
  }

  // Marks the cell finished. A line of cells in order has one at work at a
  // time, so its thread alone writes the line's bits, without a locked add.
  void finish(const Work& w) {
    std::atomic<uint64_t>& done = state_[size_t(w.line)].done;
    const uint64_t bit = uint64_t{1} << w.cell;
    if (shape_[size_t(w.line)].sideBySide)
      done.fetch_or(bit, std::memory_order_release);
    else
      done.store(done.load(std::memory_order_relaxed) | bit, std::memory_order_release);
  }

  // What finishing a cell of line y can have made ready: the line's next
  // cell or the next cell of the line below. Takes the first for this
  // thread; wakes the others when more is ready than this thread takes.
  Work takeMadeReady(int y) {
    const bool below = y + 1 < lines_;
    Work taken = claimCell(y);
    if (!taken.found() && below) taken = claimCell(y + 1);
    if (taken.found() && (nextReady(y) || (below && nextReady(y + 1)))) advance();
    return taken;
  }

  // Tells the waiting threads to look again: there is work, or none is left
  // to take, or a task failed.
  void advance() {
    progress_.fetch_add(1, std::memory_order_release);
    progress_.notify_all();
  }

  // Whether anything changed within a short while, less than it takes to
  // wake a sleeping thread; it yields after the first microseconds, in case
  // what it waits for waits for a core. Line `last`'s next cell is watched
  // for itself too, as the line above finishes cells without telling anyone
  // whenever it takes its own next one. A thread with nothing to do for
  // longer sleeps until told: it would not be back before the run's end if
  // it left, and a run of the whole picture lasts long enough for a thread
  // the system puts aside to leave the others idle that long.
  bool waitForProgress(unsigned seen, int last) {
    const auto start = std::chrono::steady_clock::now();
    for (auto now = start; now - start < std::chrono::microseconds(200); now = std::chrono::steady_clock::now()) {
      for (int i = 0; i < 64; ++i) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (progress_.load(std::memory_order_acquire) != seen) return true;
        if (last >= 0 && nextReady(last)) return true;
      }
      if (now - start > std::chrono::microseconds(20)) std::this_thread::yield();
    }
    return false;
  }

  const std::vector<WavefrontLine>& shape_;
  const int lines_, cells_;
  const std::function<void(int, int, int)>& cellTask_;
  std::vector<Line> state_;
  alignas(64) std::atomic<unsigned> progress_{0};
  alignas(64) std::atomic<int> top_{0};  // no line above it has a cell left
  std::atomic<bool> failed_{false};
};

}  // namespace

void RunWavefront(WorkerPool& pool, const std::vector<WavefrontLine>& lines, int cells,
                  const std::function<void(int thread, int line, int cell)>& cellTask) {
  if (cells > kWavefrontMostCells)
    throw std::invalid_argument("A wavefront's line holds at most " + std::to_string(kWavefrontMostCells) +
                                " cells, not " + std::to_string(cells));
  if (lines.empty()) return;
  if (pool.size() == 1) return RunInOrder(int(lines.size()), cells, cellTask);
  Wavefront wavefront(lines, std::max(cells, 0), cellTask);
  pool.forEach(pool.size(), [&](int thread, int) { wavefront.work(thread); });
}

void RunWavefront(WorkerPool& pool, int lines, int cells, int lead,
                  const std::function<void(int thread, int line, int cell)>& cellTask) {
  RunWavefront(pool, std::vector<WavefrontLine>(size_t(std::max(lines, 0)), {lead, false}), cells, cellTask);
}

}  // namespace tavlin
