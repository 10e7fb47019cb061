#include "convert/cell_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavlin {
namespace {

class RecordingProgress : public ConvertProgress {
 public:
  void setPosition(int position) override {
    const std::lock_guard lock(mutex_);
    positions.push_back(position);
  }
  std::vector<int> positions;

 private:
  std::mutex mutex_;
};

// A tiny grid, once with slow searches, the right-hand ones slowest, so that
// a pixel let in before the searches of its cell and the cells beside it are
// done finds a pair not yet chosen, or spreads its error into a cell still
// being searched; once with slow pixels, the upper lines slowest, so that a
// search let in before the bottom line above is past its column reads cells
// not yet decided there (the error of the line's cell c + 1 reaches column c
// below), and a line let in too early finds the line above not far enough.
TEST(CellRows, NoSearchOrPixelRunsBeforeWhatItReadsIsDone) {
  constexpr int kRows = 3, kColumns = 6;
  for (const int threads : {1, 8})
    for (const bool slowSearches : {true, false}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, slow " + (slowSearches ? "searches" : "pixels"));
      WorkerPool pool(threads, 8 * kColumns);
      std::vector<std::atomic<int>> decided(8 * kRows);    // each line's cells decided
      std::vector<std::atomic<unsigned>> chosen(kRows);    // a bit for each column's search done
      std::atomic<int> searchEarly{0}, searchLate{0}, pixelEarly{0}, outOfOrder{0};
      RecordingProgress progress;
      ConvertOptions options;
      options.progress = &progress;
      RunCellGrid(
          pool, options, kRows, kColumns,
          [&](int, int row, int c) {
            if (row > 0 && decided[size_t(8 * row - 1)] < std::min(c + 2, kColumns)) ++searchEarly;
            if (slowSearches) std::this_thread::sleep_for(std::chrono::microseconds(200 * (c + 1)));
            // No pixel of the row has spread into the cell yet: none decided from column c - 1 on.
            for (int y = 8 * row; y < 8 * row + 8; ++y)
              if (decided[size_t(y)] > std::max(c - 1, 0)) ++searchLate;
            chosen[size_t(row)] |= 1u << c;
          },
          [&](int y, int c) {
            const unsigned needed = (1u << std::min(c + 2, kColumns)) - 1;
            if ((chosen[size_t(y / 8)] & needed) != needed) ++pixelEarly;
            if (y % 8 > 0 && decided[size_t(y - 1)] < std::min(c + 3, kColumns)) ++pixelEarly;
            if (decided[size_t(y)] != c) ++outOfOrder;
            if (!slowSearches) std::this_thread::sleep_for(std::chrono::microseconds(100 * (8 - y % 8)));
            decided[size_t(y)] = c + 1;
          });
      EXPECT_EQ(searchEarly, 0);
      EXPECT_EQ(searchLate, 0);
      EXPECT_EQ(pixelEarly, 0);
      EXPECT_EQ(outOfOrder, 0);
      for (int row = 0; row < kRows; ++row) EXPECT_EQ(chosen[size_t(row)], (1u << kColumns) - 1) << "row " << row;
      for (int y = 0; y < 8 * kRows; ++y) EXPECT_EQ(decided[size_t(y)], kColumns) << "line " << y;
      EXPECT_EQ(progress.positions, (std::vector<int>{0, 8, 16}));
    }
}

}  // namespace
}  // namespace tavlin
