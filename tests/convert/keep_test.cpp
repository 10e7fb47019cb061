// Converting again with cells touched up by hand: the kept cells' bytes stay,
// every other cell is converted, the kept cells' error flowing into the cells
// after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "convert/convert.h"
#include "convert/convert_gs.h"
#include "convert/convert_mc.h"
#include "convert/convert_mcx.h"
#include "convert/convert_ns.h"
#include "convert/pictures.h"
#include "screen/kept_cells.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"

namespace tavlin {
namespace {

struct Cell {
  int frame, row, column;
};

ConvertResult ConvertKeeping(ScreenMode mode, const Bitmap& picture, const KeptScreen* keep, int threads) {
  ConvertOptions options;
  options.keep = keep;
  options.threads = threads;
  return Convert(mode, picture, options);
}

std::vector<uint8_t> CellBytes(ScreenMode mode, const std::vector<uint8_t>& screen, const Cell& cell) {
  std::vector<uint8_t> bytes;
  for (const int offset : CellByteOffsets(mode, cell.frame, cell.row, cell.column))
    bytes.push_back(screen[size_t(offset)]);
  return bytes;
}

// The cells settled before `first` in the conversion's order, whatever the
// kept cell's error: those of the cell rows above it and, where a cell is
// one line (which is settled left to right), those left of it on its line.
bool SettledBefore(ScreenMode mode, int row, int column, const Cell& first) {
  const bool oneLine = CellGridOf(mode).cellHeight == 1;
  return row < first.row || (oneLine && row == first.row && column < first.column);
}

// A few cells across the screen; in the two-screen modes one kept on screen
// 1 only, one on screen 2 only and one on both.
std::vector<Cell> CellsToKeep(ScreenMode mode) {
  const CellGrid grid = CellGridOf(mode);
  std::vector<Cell> cells = {{0, grid.rows / 3, 5}, {0, grid.rows / 2, 20}, {0, grid.rows / 2 + 1, 31}};
  if (grid.frames == 2)
    cells.insert(cells.end(), {{1, grid.rows / 2, 9}, {0, grid.rows * 2 / 3, 12}, {1, grid.rows * 2 / 3, 12}});
  return cells;
}

class KeepTest : public ::testing::TestWithParam<ScreenMode> {};

TEST_P(KeepTest, NoCellsKeptIsThePlainConversion) {
  const ScreenMode mode = GetParam();
  const Bitmap picture = NoisePicture();
  const ConvertResult plain = Convert(mode, picture);
  const KeptScreen keep{Convert(mode, CoarseNoisePicture()).bytes, KeptCells(mode)};
  for (const int threads : {1, 0}) {
    const ConvertResult kept = ConvertKeeping(mode, picture, &keep, threads);
    EXPECT_EQ(kept.bytes, plain.bytes) << threads;
    EXPECT_EQ(kept.preview, plain.preview) << threads;
  }
}

// The kept screen is another picture's conversion, one of its kept
// attributes flashing.
TEST_P(KeepTest, KeptCellsStayAndTheCellsAfterThemAreConvertedAgain) {
  const ScreenMode mode = GetParam();
  const Bitmap picture = NoisePicture();
  const std::vector<uint8_t> plain = Convert(mode, picture).bytes;
  KeptScreen keep{Convert(mode, CoarseNoisePicture()).bytes, KeptCells(mode)};
  const std::vector<Cell> cells = CellsToKeep(mode);
  for (const Cell& cell : cells) keep.cells.keep(cell.frame, cell.row, cell.column);
  if (mode != ScreenMode::ThreeColor) keep.bytes[size_t(CellByteOffsets(mode, 0, cells[0].row, cells[0].column).back())] |= 0x80;

  const ConvertResult once = ConvertKeeping(mode, picture, &keep, 1);
  const std::vector<uint8_t>& bytes = once.bytes;
  EXPECT_EQ(ConvertKeeping(mode, picture, &keep, 0).bytes, once.bytes);
  EXPECT_EQ(DecodeScreen(mode, once.bytes), once.preview);

  for (const Cell& cell : cells)
    EXPECT_EQ(CellBytes(mode, bytes, cell), CellBytes(mode, keep.bytes, cell))
        << cell.frame << " " << cell.row << " " << cell.column;
  const CellGrid grid = CellGridOf(mode);
  bool changedAfter = false;
  for (int frame = 0; frame < grid.frames; ++frame)
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column) {
        if (keep.cells.kept(frame, row, column)) continue;
        const Cell cell{frame, row, column};
        const bool same = CellBytes(mode, bytes, cell) == CellBytes(mode, plain, cell);
        if (SettledBefore(mode, row, column, cells[0]))
          EXPECT_TRUE(same) << frame << " " << row << " " << column;
        else
          changedAfter |= !same;
      }
  EXPECT_TRUE(changedAfter);
}

// The same cell kept white, then black, on a grey picture: the cell to its
// right differs, as only the kept cell's error can make it. The white is
// bright ink 7 on paper 0, an attribute no search tries, so the cells below
// start from a pair outside the candidates.
TEST_P(KeepTest, AKeptCellsErrorReachesItsNeighbour) {
  const ScreenMode mode = GetParam();
  const Bitmap picture = UniformPicture(ColorRef::fromRgb(100, 100, 100));
  const CellGrid grid = CellGridOf(mode);
  const Cell kept{0, grid.rows / 2, 10}, right{0, kept.row, kept.column + 1};
  auto keeping = [&](uint8_t bits) {
    KeptScreen keep{Convert(mode, picture).bytes, KeptCells(mode)};
    for (int frame = 0; frame < grid.frames; ++frame) {
      keep.cells.keep(frame, kept.row, kept.column);
      const std::vector<int> offsets = CellByteOffsets(mode, frame, kept.row, kept.column);
      for (const int offset : offsets) keep.bytes[size_t(offset)] = bits;
      if (mode != ScreenMode::ThreeColor) keep.bytes[size_t(offsets.back())] = 0x47;
    }
    return ConvertKeeping(mode, picture, &keep, 0);
  };
  const ConvertResult white = keeping(0xFF), black = keeping(0x00);
  const int top = kept.row * grid.cellHeight;
  EXPECT_GE(white.preview.pixel(8 * kept.column, top).red(), 254);
  EXPECT_EQ(black.preview.pixel(8 * kept.column, top).red(), 0);
  EXPECT_NE(CellBytes(mode, white.bytes, right), CellBytes(mode, black.bytes, right));
}

INSTANTIATE_TEST_SUITE_P(Modes, KeepTest,
                         ::testing::Values(ScreenMode::Normal, ScreenMode::MultiColor, ScreenMode::MultiColor4,
                                           ScreenMode::MultiColor2, ScreenMode::GigaScreen,
                                           ScreenMode::DoubleMultiColor, ScreenMode::ThreeColor),
                         [](const ::testing::TestParamInfo<ScreenMode>& info) {
                           return std::string(ModeInfo(info.param).name);
                         });

// The literal and the filtered searches give the same bytes with kept cells,
// also below a kept attribute that is no candidate.
TEST(Keep, BothPairSearchesKeepAlike) {
  const Bitmap picture = NoisePicture();
  struct Case {
    ScreenMode mode;
    ConvertResult (*convert)(const Bitmap&, const ConvertOptions&, PairSearch);
  };
  for (const Case& c : {Case{ScreenMode::Normal, ConvertNS}, Case{ScreenMode::MultiColor, ConvertMC},
                        Case{ScreenMode::GigaScreen, ConvertGS}, Case{ScreenMode::DoubleMultiColor, ConvertMCX}}) {
    KeptScreen keep{Convert(c.mode, CoarseNoisePicture()).bytes, KeptCells(c.mode)};
    for (const Cell& cell : CellsToKeep(c.mode)) {
      keep.cells.keep(cell.frame, cell.row, cell.column);
      keep.bytes[size_t(CellByteOffsets(c.mode, cell.frame, cell.row, cell.column).back())] = 0x47;
    }
    ConvertOptions options;
    options.keep = &keep;
    EXPECT_EQ(c.convert(picture, options, PairSearch::Literal).bytes, c.convert(picture, options, PairSearch::Filtered).bytes)
        << ModeInfo(c.mode).name;
  }
}

// Refused before anything is converted, by either method: marks of another
// mode, bytes that are not a raw file of the mode, a mode without cells.
TEST(Keep, AConversionRefusesAKeptScreenItCannotUse) {
  const Bitmap picture = UniformPicture(kBlack);
  KeptScreen normal{std::vector<uint8_t>(kScreenSize), KeptCells(ScreenMode::Normal)};
  normal.cells.keep(0, 0, 0);
  KeptScreen shortNormal{std::vector<uint8_t>(kScreenSize - 1), normal.cells};
  struct Case {
    ScreenMode mode;
    const KeptScreen* keep;
    std::string says;
  };
  for (const ConvertMethod method : {ConvertMethod::Classic, ConvertMethod::Fine})
    for (const Case& c : {Case{ScreenMode::MultiColor, &normal, "Cannot keep cells of a Normal"},
                          Case{ScreenMode::Normal, &shortNormal, "6911 bytes"},
                          Case{ScreenMode::UlaPlus, &normal, "no cells to keep"}}) {
      ConvertOptions options;
      options.keep = c.keep;
      options.method = method;
      try {
        Convert(c.mode, picture, options);
        ADD_FAILURE() << c.says << " was not refused";
      } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      }
    }
}

}  // namespace
}  // namespace tavlin
