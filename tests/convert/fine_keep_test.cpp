// The fine method keeps cells touched up by hand: their bytes exactly as the
// kept screen has them, their error carried into the cells after them as a
// converted cell's is, nothing before them changed, the same on any number of
// threads, in every mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/error.h"
#include "convert/convert.h"
#include "convert/fine_convert.h"
#include "page_modes.h"
#include "photo_pictures.h"
#include "screen/kept_cells.h"
#include "screen/screen_decode.h"

namespace tavlin {
namespace {

using test::PageMode;
using test::kPageModes;


ConvertOptions Fine(int threads = 0, const KeptScreen* keep = nullptr) {
  ConvertOptions options;
  options.method = ConvertMethod::Fine;
  options.threads = threads;
  options.keep = keep;
  return options;
}

// The top pixel line of the first kept cell row.
constexpr int kKeptTop = 144;
// How far up the refining passes can carry a change: a pixel's choice sees
// pixels 4 away through the eye's blur, each of a pass's four turns goes over
// 8x8 blocks, and Normal Screen's search makes two passes.
constexpr int kRefineReach = 2 * 4 * (8 + 4);

// A few cells in the middle of the screen painted by hand: stripes in a
// flashing bright attribute (3-Color: its three planes' own patterns). The
// two-screen modes keep some cells in one frame only, some in both.
KeptScreen HandPainted(ScreenMode mode, const ScreenBytes& screen) {
  KeptScreen keep{screen, KeptCells(mode)};
  const CellGrid& grid = keep.cells.grid();
  const int top = kKeptTop / grid.cellHeight;
  for (int row = top; row < top + std::max(1, 16 / grid.cellHeight); ++row)
    for (int column = 12; column < 16; ++column)
      for (int frame = 0; frame < grid.frames; ++frame) {
        if (grid.frames == 2 && (column + frame) % 3 == 0) continue;
        keep.cells.keep(frame, row, column);
        const std::vector<int> offsets = CellByteOffsets(mode, frame, row, column);
        for (size_t i = 0; i < offsets.size(); ++i)
          keep.bytes[size_t(offsets[i])] = uint8_t(i + 1 == offsets.size() && mode != ScreenMode::ThreeColor
                                                       ? 0xd6
                                                       : (row + i + frame) % 2 ? 0x5a : 0xc3 >> (i % 3));
      }
  return keep;
}

// Whether a cell's bytes are the same in two screens.
bool SameCell(ScreenMode mode, int frame, int row, int column, const ScreenBytes& a, const ScreenBytes& b) {
  for (const int offset : CellByteOffsets(mode, frame, row, column))
    if (a[size_t(offset)] != b[size_t(offset)]) return false;
  return true;
}

class FineKeeps : public ::testing::TestWithParam<PageMode> {};

TEST_P(FineKeeps, TakesKeptCellsAsTheyAreAndConvertsTheRestAroundThem) {
  const ScreenMode mode = GetParam().mode;
  const Bitmap photo = PortraitPicture();
  const ScreenBytes plain = Convert(mode, photo, Fine()).bytes;

  const KeptScreen none{std::vector<uint8_t>(plain.size(), 0x77), KeptCells(mode)};
  EXPECT_EQ(Convert(mode, photo, Fine(0, &none)).bytes, plain);

  const KeptScreen keep = HandPainted(mode, plain);
  const ConvertResult kept = Convert(mode, photo, Fine(1, &keep));
  EXPECT_EQ(kept.preview, DecodeScreen(mode, kept.bytes));
  EXPECT_EQ(Convert(mode, photo, Fine(0, &keep)).bytes, kept.bytes);
  const CellGrid& grid = keep.cells.grid();
  int laterChanged = 0;
  for (int frame = 0; frame < grid.frames; ++frame)
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column) {
        const int bottom = (row + 1) * grid.cellHeight;
        if (keep.cells.kept(frame, row, column)) {
          EXPECT_TRUE(SameCell(mode, frame, row, column, kept.bytes, ScreenBytes{keep.bytes}))
              << "kept " << frame << " " << row << " " << column;
        } else if (bottom <= kKeptTop - kRefineReach) {
          EXPECT_TRUE(SameCell(mode, frame, row, column, kept.bytes, plain)) << "before " << row << " " << column;
        } else if (row * grid.cellHeight >= kKeptTop + 16 && !SameCell(mode, frame, row, column, kept.bytes, plain)) {
          ++laterChanged;
        }
      }
  EXPECT_GT(laterChanged, 0);
}

// Without the refining pass (a weaker dither), keeping a whole cell row of the
// plain conversion's own screen gives exactly that screen: the kept cells are
// shown, and their error spread, exactly as the converted ones were; and the
// cells before a kept one do not change at all.
TEST_P(FineKeeps, CarriesAKeptCellsErrorOnAsAConvertedOnes) {
  const ScreenMode mode = GetParam().mode;
  const Bitmap photo = StillLifePicture();
  ConvertOptions options = Fine();
  options.fine.strength = 50;
  const ScreenBytes plain = Convert(mode, photo, options).bytes;
  KeptScreen own{plain, KeptCells(mode)};
  const CellGrid& grid = own.cells.grid();
  const int row = kKeptTop / grid.cellHeight;
  for (int frame = 0; frame < grid.frames; ++frame)
    for (int column = 0; column < grid.columns; ++column) own.cells.keep(frame, row, column);
  options.keep = &own;
  EXPECT_EQ(Convert(mode, photo, options).bytes, plain);

  const KeptScreen painted = HandPainted(mode, plain);
  options.keep = &painted;
  const ScreenBytes kept = Convert(mode, photo, options).bytes;
  EXPECT_NE(kept, plain);
  for (int frame = 0; frame < grid.frames; ++frame)
    for (int r = 0; r < kKeptTop / grid.cellHeight; ++r)
      for (int column = 0; column < grid.columns; ++column)
        EXPECT_TRUE(SameCell(mode, frame, r, column, kept, plain)) << r << " " << column;
}

INSTANTIATE_TEST_SUITE_P(Modes, FineKeeps, ::testing::ValuesIn(kPageModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FineKeeps, RefusesAKeptScreenOfAnotherModeOrSize) {
  const Bitmap photo = PortraitPicture();
  const KeptScreen normal{std::vector<uint8_t>(size_t(ModeInfo(ScreenMode::Normal).rawSize)), KeptCells(ScreenMode::Normal)};
  EXPECT_THROW(ConvertFine(ScreenMode::GigaScreen, photo, Fine(0, &normal)), Error);
  const KeptScreen shortScreen{std::vector<uint8_t>(100), KeptCells(ScreenMode::Normal)};
  EXPECT_THROW(ConvertFine(ScreenMode::Normal, photo, Fine(0, &shortScreen)), Error);
}

}  // namespace
}  // namespace tavlin
