#include "convert/wavefront.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tavlin {
namespace {

// A tiny grid whose upper lines are slow, so that every line below is always
// waiting and starts a cell the moment it is let: a line let in one cell too
// early reads a cell the line above has not finished. Lines of cells side by
// side among them are waited for as any line, and wait as any line.
TEST(Wavefront, NoLineReadsACellTheLineAboveHasNotFinished) {
  constexpr int kCells = 6;
  WorkerPool pool(8, 8 * kCells);
  for (const int lead : {0, 1, 2, kCells}) {
    SCOPED_TRACE("lead " + std::to_string(lead));
    const std::vector<WavefrontLine> lines = {
        {lead, true}, {lead, false}, {lead, true}, {lead, false}, {lead, false}, {lead, true}};
    const int count = int(lines.size());
    std::vector<std::atomic<uint64_t>> finished(lines.size());  // a bit per finished cell
    std::atomic<int> early{0}, outOfOrder{0};
    RunWavefront(pool, lines, kCells, [&](int, int line, int cell) {
      const uint64_t before = (uint64_t{1} << cell) - 1;
      if (!lines[size_t(line)].sideBySide && finished[size_t(line)] != before) ++outOfOrder;
      if (line > 0 && std::countr_one(finished[size_t(line - 1)].load()) < std::min(cell + lead + 1, kCells)) ++early;
      std::this_thread::sleep_for(std::chrono::microseconds(300 * (count - line)));
      finished[size_t(line)] |= uint64_t{1} << cell;
    });
    EXPECT_EQ(early, 0);
    EXPECT_EQ(outOfOrder, 0);
    for (int y = 0; y < count; ++y) EXPECT_EQ(finished[size_t(y)], (uint64_t{1} << kCells) - 1) << "line " << y;
  }
}

// A cell that throws ends the work without leaving a line waiting, and the
// caller gets the exception. The lines below it wait for it, so none of
// theirs goes past where the thrower's cell let it.
TEST(Wavefront, ACellThatThrowsEndsTheWorkAndReachesTheCaller) {
  constexpr int kLines = 8, kThrowingCell = 5;
  WorkerPool pool(4, kLines);
  for (const int thrower : {0, 3, kLines - 1}) {
    SCOPED_TRACE("thrown on line " + std::to_string(thrower));
    std::vector<std::atomic<int>> reached(kLines);
    EXPECT_THROW(RunWavefront(pool, kLines, 32, 1,
                              [&](int, int line, int cell) {
                                reached[size_t(line)] = std::max(reached[size_t(line)].load(), cell);
                                if (line == thrower && cell == kThrowingCell) throw std::runtime_error("cell");
                              }),
                 std::runtime_error);
    EXPECT_EQ(reached[size_t(thrower)], kThrowingCell);
    for (int y = thrower + 1; y < kLines; ++y) EXPECT_LT(reached[size_t(y)], kThrowingCell) << "line " << y;
  }
}

// Many short wavefronts, each ending while threads are still looking for work,
// the last line's cells side by side: every cell runs once, and no thread
// waits for ever after the last work is taken (a missed wake-up leaves the
// run hanging).
TEST(Wavefront, EveryRunEndsWithEveryCellRunOnce) {
  constexpr int kCells = 4;
  WorkerPool pool(4, 4 * kCells);
  for (int run = 0; run < 3000; ++run) {
    const int lead = run % 3;
    const std::vector<WavefrontLine> lines = {{lead, false}, {lead, false}, {lead, false}, {1, true}};
    std::vector<std::atomic<int>> ran(lines.size() * kCells);
    RunWavefront(pool, lines, kCells, [&](int, int line, int cell) { ++ran[size_t(line * kCells + cell)]; });
    for (size_t i = 0; i < ran.size(); ++i) ASSERT_EQ(ran[i], 1) << "run " << run << ", cell " << i;
  }
}

}  // namespace
}  // namespace tavlin
