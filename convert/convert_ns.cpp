#include "convert/convert_ns.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "convert/conversion_state.h"
#include "convert/error_spread.h"
#include "convert/pair_search.h"
#include "convert/pixel_pick.h"
#include "convert/worker_pool.h"

namespace tavlin {

namespace {

// A cell row's searches take a fraction of a millisecond; beyond a few
// threads, handing them out costs more than it saves.
constexpr int kMostSearchThreads = 4;

// The pair of column c in the cell row starting at line y0, from the cell
// above's choice; pixels summed column by column, top to bottom.
void ChooseCellPair(ConversionState& s, PairLevels& levels, int y0, int c, PairSearch method) {
  CellPixels cell;
  Planes& planes = s.planes;
  for (int x = 8 * c; x < 8 * c + 8; ++x)
    for (int y = y0; y < y0 + 8; ++y) cell.add(planes.B(y, x), planes.G(y, x), planes.R(y, x));
  s.RowAttr[c] = ChoosePair(cell, s.RowAttr[c], std::nullopt, method, levels);
  s.RowLevelB[c] = levels.LevelB;
  s.RowLevelG[c] = levels.LevelG;
  s.RowLevelR[c] = levels.LevelR;
}

// Decides the pixels of line y with the row's pairs; error reaches later
// pixels of the row and, from its bottom line, the whole next cell row.
void DecideLine(ConversionState& s, Bitmap& preview, int y) {
  Planes& planes = s.planes;
  for (int c = 0; c < kByteColumns; ++c)
    for (int x = 8 * c; x < 8 * c + 8; ++x) {
      const PixelPick p =
          PickPixel(planes.B(y, x), planes.G(y, x), planes.R(y, x), s.RowLevelB[c], s.RowLevelG[c], s.RowLevelR[c]);
      s.RowBits[c] = ShiftInBit(s.RowBits[c], p.index);
      SpreadOverCells(planes, y, x, p.error);
      preview.setPixel(x, y, p.colour);
    }
  for (int c = 0; c < kByteColumns; ++c) s.ScreenBuf1[ScreenOffset(y, c)] = s.RowBits[c];
}

}  // namespace

ConvertResult ConvertNS(const Bitmap& picture, const ConvertOptions& options, PairSearch method) {
  const std::unique_ptr<ConversionState> state = StartConversion(picture, "Normal Screen");
  ConvertResult result{{}, Bitmap(kScreenWidth, kScreenHeight)};
  ConversionState& s = *state;
  // The 32 searches of a cell row only read the planes, so they may run side
  // by side, each thread with its own pair under test.
  WorkerPool pool(options.threads <= 0 ? kMostSearchThreads : std::min(options.threads, kMostSearchThreads),
                  kByteColumns);
  std::vector<PairLevels> levels(size_t(pool.size()));

  for (int row = 0; row < kCellRows; ++row) {
    CheckGoOn(options.progress);
    const int y0 = 8 * row;
    // All 32 pairs of a row are fixed before any of its pixels.
    pool.forEach(kByteColumns, [&](int thread, int c) { ChooseCellPair(s, levels[size_t(thread)], y0, c, method); });
    for (int c = 0; c < kByteColumns; ++c) s.ScreenBuf1[AttributeOffset(row, c)] = s.RowAttr[c];
    for (int y = y0; y < y0 + 8; ++y) DecideLine(s, result.preview, y);
    if (options.progress) options.progress->setPosition(y0);
  }

  for (int i = 0; i < kScreenSize; ++i) result.list.AddByte(s.ScreenBuf1[i]);
  if (options.progress) options.progress->setPosition(0);
  return result;
}

}  // namespace tavlin
