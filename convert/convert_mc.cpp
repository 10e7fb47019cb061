#include "convert/convert_mc.h"

#include <memory>
#include <stdexcept>

#include "convert/conversion_state.h"
#include "convert/error_spread.h"
#include "convert/pair_search.h"
#include "convert/pixel_pick.h"

namespace tavlin {

namespace {

// On a cell's top line the pair of the cell at line y, column c, from its
// pixels line by line; then the eight pixels of line y. The search sees the
// error of every pixel decided before it.
void ConvertCell(ConversionState& s, Bitmap& preview, int y, int c, int cellHeight, double topPriority,
                 PairSearch method) {
  const int x0 = 8 * c;
  Planes& planes = s.planes;
  if (y % cellHeight == 0) {
    CellPixels cell;
    for (int line = y; line < y + cellHeight; ++line)
      for (int x = x0; x < x0 + 8; ++x) cell.add(planes.B(line, x), planes.G(line, x), planes.R(line, x));
    // Every seventh cell row the start pair competes without a head start.
    const int row = y / cellHeight;
    const std::optional<double> headStart = row % 7 != 0 ? std::optional<double>(topPriority) : std::nullopt;
    s.RowAttr[c] = ChoosePair(cell, s.RowAttr[c], headStart, method, s.levels);
    s.RowLevelB[c] = s.levels.LevelB;
    s.RowLevelG[c] = s.levels.LevelG;
    s.RowLevelR[c] = s.levels.LevelR;
  }

  for (int x = x0; x < x0 + 8; ++x) {
    const PixelPick p =
        PickPixel(planes.B(y, x), planes.G(y, x), planes.R(y, x), s.RowLevelB[c], s.RowLevelG[c], s.RowLevelR[c]);
    s.RowBits[c] = ShiftInBit(s.RowBits[c], p.index);
    SpreadRight(planes, y, x, p.error);
    SpreadBelow(planes, y, x, p.error);
    preview.setPixel(x, y, p.colour);
  }
}

}  // namespace

ConvertResult ConvertMC(const Bitmap& picture, const ConvertOptions& options, PairSearch method) {
  return ConvertMCCells(picture, 1, options, method);
}

ConvertResult ConvertMCCells(const Bitmap& picture, int cellHeight, const ConvertOptions& options,
                             PairSearch method) {
  if (cellHeight != 1 && cellHeight != 2 && cellHeight != 4)
    throw std::invalid_argument("ConvertMCCells: cells of 1, 2 or 4 lines");
  const std::unique_ptr<ConversionState> state =
      StartConversion(picture, cellHeight == 1 ? "MultiColor" : cellHeight == 4 ? "MultiColor 8x4" : "MultiColor 8x2");
  ConvertResult result{{}, Bitmap(kScreenWidth, kScreenHeight)};
  ConversionState& s = *state;

  for (int y = 0; y < kScreenHeight; ++y) {
    CheckGoOn(options.progress);
    for (int c = 0; c < kByteColumns; ++c)
      ConvertCell(s, result.preview, y, c, cellHeight, TopPriority(options), method);
    for (int c = 0; c < kByteColumns; ++c) {
      s.ScreenBuf1[PlainOffset(y, c)] = s.RowBits[c];
      s.ScreenBuf2[PlainOffset(y / cellHeight, c)] = s.RowAttr[c];
    }
    if (options.progress) options.progress->setPosition(y);
  }

  for (int i = 0; i < kBitmapSize; ++i) result.list.AddByte(s.ScreenBuf1[i]);
  for (int i = 0; i < kBitmapSize / cellHeight; ++i) result.list.AddByte(s.ScreenBuf2[i]);
  if (options.progress) options.progress->setPosition(0);
  return result;
}

}  // namespace tavlin
