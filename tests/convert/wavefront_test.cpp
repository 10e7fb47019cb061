#include "convert/wavefront.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tavlin {
namespace {

// A tiny grid whose upper lines are slow, so that every line below is always
// waiting and starts a cell the moment it is let: a line let in one cell too
// early reads a cell the line above has not finished.
TEST(Wavefront, NoLineReadsACellTheLineAboveHasNotFinished) {
  constexpr int kLines = 5, kCells = 6;
  WorkerPool pool(kLines + 1, kLines + kCells);
  for (const int lead : {0, 1, 2, kCells}) {
    SCOPED_TRACE("lead " + std::to_string(lead));
    std::vector<std::atomic<int>> finished(kLines);
    std::vector<std::atomic<int>> followersRun(kCells);
    std::atomic<int> early{0}, outOfOrder{0}, followerEarly{0};
    RunWavefront(
        pool, kLines, kCells, lead,
        [&](int, int line, int cell) {
          if (finished[size_t(line)] != cell) ++outOfOrder;
          if (line > 0 && finished[size_t(line - 1)] < std::min(cell + lead + 1, kCells)) ++early;
          std::this_thread::sleep_for(std::chrono::microseconds(300 * (kLines - line)));
          finished[size_t(line)] = cell + 1;
        },
        {kCells, lead, [&](int, int f) {
           if (finished[kLines - 1] < std::min(f + lead + 1, kCells)) ++followerEarly;
           ++followersRun[size_t(f)];
         }});
    EXPECT_EQ(early, 0);
    EXPECT_EQ(followerEarly, 0);
    EXPECT_EQ(outOfOrder, 0);
    for (int y = 0; y < kLines; ++y) EXPECT_EQ(finished[size_t(y)], kCells) << "line " << y;
    for (int f = 0; f < kCells; ++f) EXPECT_EQ(followersRun[size_t(f)], 1) << "follower " << f;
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

// Many short wavefronts, each ending while threads are still looking for work:
// every cell and follower runs once, and no thread waits for ever after the
// last work is taken (a missed wake-up leaves the run hanging).
TEST(Wavefront, EveryRunEndsWithEveryCellRunOnce) {
  constexpr int kLines = 3, kCells = 4;
  WorkerPool pool(4, kLines * kCells);
  for (int run = 0; run < 3000; ++run) {
    std::vector<std::atomic<int>> ran(kLines * kCells + kCells);
    RunWavefront(
        pool, kLines, kCells, run % 3, [&](int, int line, int cell) { ++ran[size_t(line * kCells + cell)]; },
        {kCells, 1, [&](int, int f) { ++ran[size_t(kLines * kCells + f)]; }});
    for (size_t i = 0; i < ran.size(); ++i) ASSERT_EQ(ran[i], 1) << "run " << run << ", work " << i;
  }
}

}  // namespace
}  // namespace tavlin
