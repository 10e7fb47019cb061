/*
 * Checks how kept screen cells are recorded: the mapping from cells to raw bytes, the comparison
 * that marks differing cells, the counting done by keep, and the mode and size check of
 * CheckKeptScreen. A cell is named by frame, row and column, and CellByteOffsets ties that name to
 * raw bytes. The screens are built in memory, so no test here touches a disk.
 */
#include "screen/kept_cells.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "base/error.h"
#include "screen/layout.h"

namespace tavlin {
namespace {

// Every byte of a mode's raw file belongs to exactly one cell, so keeping the
// cells that differ keeps every byte that differs and no other cell.
TEST(KeptCells, EveryByteOfAScreenBelongsToExactlyOneCell) {
  for (const ScreenModeInfo& info : EveryScreenMode()) {
    if (!HasKeptCells(info.mode)) continue;
    const CellGrid grid = CellGridOf(info.mode);
    // One counter per raw byte. The at() below throws for an offset past the raw size, so a cell
    // that reaches outside the file fails the test as well.
    std::vector<int> owners(size_t(info.rawSize), 0);
    for (int frame = 0; frame < grid.frames; ++frame)
      for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
          for (const int offset : CellByteOffsets(info.mode, frame, row, column)) ++owners.at(size_t(offset));
    for (size_t i = 0; i < owners.size(); ++i) ASSERT_EQ(owners[i], 1) << info.title << " byte " << i;
  }
}

TEST(KeptCells, DifferingCellsAreTheCellsOfTheBytesThatDiffer) {
  const ScreenMode mode = ScreenMode::GigaScreen;
  std::vector<uint8_t> a(size_t(ModeInfo(mode).rawSize), 0), b = a;
  b[size_t(CellByteOffsets(mode, 1, 23, 31).back())] = 0x47;  // an attribute of the second frame
  b[size_t(CellByteOffsets(mode, 0, 2, 5).front())] = 0x80;   // a pixel of the first
  const KeptCells cells = DifferingCells(mode, a, b);
  // Two bytes in two different cells give two kept cells; the same position in the other frame
  // stays unmarked, as the check on (0, 23, 31) shows.
  EXPECT_EQ(cells.count(), 2);
  EXPECT_TRUE(cells.kept(1, 23, 31));
  EXPECT_TRUE(cells.kept(0, 2, 5));
  EXPECT_FALSE(cells.kept(0, 23, 31));
  EXPECT_TRUE(cells.keptInAnyFrame(23, 31));
  EXPECT_THROW(DifferingCells(mode, a, std::vector<uint8_t>(10)), std::invalid_argument);
}

TEST(KeptCells, KeepingCountsEachCellOnceAndRefusesCellsOutsideTheGrid) {
  KeptCells cells(ScreenMode::MultiColor);
  cells.keep(0, 191, 0);
  cells.keep(0, 191, 0);
  EXPECT_EQ(cells.count(), 1);
  cells.keep(0, 191, 0, false);
  EXPECT_TRUE(cells.empty());
  // Row 192 is one past the last. Asking about it gives false, while keep throws for frame 1 of
  // this one-frame mode.
  EXPECT_FALSE(cells.kept(0, 192, 0));
  EXPECT_THROW(cells.keep(1, 0, 0), std::out_of_range);
  EXPECT_THROW(KeptCells(ScreenMode::Layer2), std::invalid_argument);
}

TEST(KeptCells, AConversionRefusesAKeptScreenOfAnotherModeOrSize) {
  const KeptScreen fits{std::vector<uint8_t>(size_t(kScreenSize)), KeptCells(ScreenMode::Normal)};
  EXPECT_NO_THROW(CheckKeptScreen(ScreenMode::Normal, fits));
  EXPECT_THROW(CheckKeptScreen(ScreenMode::GigaScreen, fits), Error);
  // 6913 is one byte more than a Normal screen holds. The mode matches here, so the size alone
  // causes the error.
  EXPECT_THROW(CheckKeptScreen(ScreenMode::Normal, {std::vector<uint8_t>(6913), KeptCells(ScreenMode::Normal)}), Error);
  EXPECT_THROW(CheckKeptScreen(ScreenMode::Layer2, fits), Error);
}

}  // namespace
}  // namespace tavlin
