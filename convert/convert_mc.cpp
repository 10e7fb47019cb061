#include "convert/convert_mc.h"

#include <memory>

#include "convert/conversion_state.h"
#include "convert/error_spread.h"
#include "convert/pair_search.h"
#include "convert/pixel_pick.h"

namespace tavlin {

namespace {

// The pair of the cell on line y, column c, then its eight pixels. The search
// sees the error of every pixel decided before it.
void ConvertCell(ConversionState& s, Bitmap& preview, int y, int c, double topPriority, PairSearch method) {
  const int x0 = 8 * c;
  Planes& planes = s.planes;
  CellPixels cell;
  for (int x = x0; x < x0 + 8; ++x) cell.add(planes.B(y, x), planes.G(y, x), planes.R(y, x));
  // Every seventh line the start pair competes without a head start.
  const std::optional<double> headStart = y % 7 != 0 ? std::optional<double>(topPriority) : std::nullopt;
  s.RowAttr[c] = ChoosePair(cell, s.RowAttr[c], headStart, method, s.levels);

  const PairLevels& l = s.levels;
  for (int x = x0; x < x0 + 8; ++x) {
    const PixelPick p = PickPixel(planes.B(y, x), planes.G(y, x), planes.R(y, x), l.LevelB, l.LevelG, l.LevelR);
    s.RowBits[c] = ShiftInBit(s.RowBits[c], p.index);
    SpreadRight(planes, y, x, p.error);
    SpreadBelow(planes, y, x, p.error);
    preview.setPixel(x, y, p.colour);
  }
}

}  // namespace

ConvertResult ConvertMC(const Bitmap& picture, const ConvertOptions& options, PairSearch method) {
  const std::unique_ptr<ConversionState> state = StartConversion(picture, "MultiColor");
  ConvertResult result{{}, Bitmap(kScreenWidth, kScreenHeight)};
  ConversionState& s = *state;

  for (int y = 0; y < kScreenHeight; ++y) {
    CheckGoOn(options.progress);
    for (int c = 0; c < kByteColumns; ++c) ConvertCell(s, result.preview, y, c, TopPriority(options), method);
    for (int c = 0; c < kByteColumns; ++c) {
      s.ScreenBuf1[PlainOffset(y, c)] = s.RowBits[c];
      s.ScreenBuf2[PlainOffset(y, c)] = s.RowAttr[c];
    }
    if (options.progress) options.progress->setPosition(y);
  }

  for (int i = 0; i < kBitmapSize; ++i) result.list.AddByte(s.ScreenBuf1[i]);
  for (int i = 0; i < kBitmapSize; ++i) result.list.AddByte(s.ScreenBuf2[i]);
  if (options.progress) options.progress->setPosition(0);
  return result;
}

}  // namespace tavlin
