#include "convert/convert_ns.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "convert/cell_rows.h"
#include "convert/conversion_state.h"
#include "convert/error_spread.h"
#include "convert/pair_search.h"
#include "convert/pixel_pick.h"
#include "convert/worker_pool.h"

namespace tavlin {

namespace {

// A cell row takes a fraction of a millisecond; beyond a few threads,
// handing out its work costs more than it saves.
constexpr int kMostThreads = 4;

// The pair of column c in the cell row, from the cell above's choice; pixels
// summed column by column, top to bottom.
void ChooseCellPair(ConversionState& s, PairLevels& levels, int row, int c, PairSearch method) {
  CellPixels cell;
  Planes& planes = s.planes;
  for (int x = 8 * c; x < 8 * c + 8; ++x)
    for (int y = 8 * row; y < 8 * row + 8; ++y) cell.add(planes.B(y, x), planes.G(y, x), planes.R(y, x));
  s.RowAttr[c] = ChoosePair(cell, s.RowAttr[c], std::nullopt, method, levels);
  s.RowLevelB[c] = levels.LevelB;
  s.RowLevelG[c] = levels.LevelG;
  s.RowLevelR[c] = levels.LevelR;
  s.ScreenBuf1[AttributeOffset(row, c)] = s.RowAttr[c];
}

// Decides the eight pixels of line y in column c with the column's pair;
// error reaches later pixels of the row and, from its bottom line, the whole
// next cell row.
void DecideCell(ConversionState& s, Bitmap& preview, int y, int c) {
  Planes& planes = s.planes;
  uint8_t bits = 0;
  for (int x = 8 * c; x < 8 * c + 8; ++x) {
    const PixelPick p =
        PickPixel(planes.B(y, x), planes.G(y, x), planes.R(y, x), s.RowLevelB[c], s.RowLevelG[c], s.RowLevelR[c]);
    bits = ShiftInBit(bits, p.index);
    SpreadOverCells(planes, y, x, p.error);
    preview.setPixel(x, y, p.colour);
  }
  s.ScreenBuf1[ScreenOffset(y, c)] = bits;
}

}  // namespace

int ConvertNSThreads(int threads) {
  return PoolThreads(threads <= 0 ? kMostThreads : std::min(threads, kMostThreads), kByteColumns);
}

ConvertResult ConvertNS(const Bitmap& picture, const ConvertOptions& options, PairSearch method) {
  const std::unique_ptr<ConversionState> state = StartConversion(picture, "Normal Screen");
  ConvertResult result{{}, Bitmap(kScreenWidth, kScreenHeight)};
  ConversionState& s = *state;
  WorkerPool pool(ConvertNSThreads(options.threads), kByteColumns);
  // Each thread with its own pair under test.
  std::vector<PairLevels> levels(size_t(pool.size()));
  RunCellRows(
      pool, options,
      [&](int thread, int row, int c) { ChooseCellPair(s, levels[size_t(thread)], row, c, method); },
      [&](int y, int c) { DecideCell(s, result.preview, y, c); });

  for (int i = 0; i < kScreenSize; ++i) result.list.AddByte(s.ScreenBuf1[i]);
  if (options.progress) options.progress->setPosition(0);
  return result;
}

}  // namespace tavlin
