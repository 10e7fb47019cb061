#include "convert/convert_gs.h"

#include <memory>

#include "convert/cell_rows.h"
#include "convert/error_spread.h"
#include "convert/planes.h"
#include "convert/pixel_pick.h"
#include "convert/two_screen_search.h"
#include "convert/worker_pool.h"
#include "screen/layout.h"

namespace tavlin {

namespace {

using Metric = GigaScreenMetric;
using Chooser = TwoScreenPairChooser<Metric>;

class GigaScreenConversion {
 public:
  explicit GigaScreenConversion(const Bitmap& picture) {
    planes_.load(picture);
    RowAttr.fill(kStartAttr1);
    RowAttr2.fill(kStartAttr2);
  }

  // The literal search runs on the calling thread alone.
  ConvertResult run(const ConvertOptions& options, PairSearch method) {
    ConvertResult result{tbytelist{}, Bitmap(kScreenWidth, kScreenHeight)};
    WorkerPool pool(method == PairSearch::Literal ? 1 : ConvertGSThreads(options.threads), kByteColumns);
    const Chooser chooser(method);
    RunCellRows(
        pool, options, [&](int, int r, int c) { choosePair(chooser, r, c); },
        [&](int y, int c) { decideCell(y, c, result.preview); });
    result.list.Data.assign(ScreenBuf1.begin(), ScreenBuf1.end());
    result.list.Data.insert(result.list.Data.end(), ScreenBuf2.begin(), ScreenBuf2.end());
    if (options.progress) options.progress->setPosition(0);
    return result;
  }

 private:
  // The cell's plane values in the order its cost sums them: column by column,
  // each column top to bottom.
  Metric::Pixels cellPixels(int r, int c) {
    Metric::Pixels p{};
    for (int dx = 0; dx < 8; ++dx)
      for (int dy = 0; dy < 8; ++dy) {
        const int x = 8 * c + dx, y = 8 * r + dy;
        const size_t i = size_t(8 * dx + dy);
        p.b[i] = planes_.B(y, x);
        p.g[i] = planes_.G(y, x);
        p.r[i] = planes_.R(y, x);
      }
    return p;
  }

  void choosePair(const Chooser& chooser, int r, int c) {
    const Metric::Pixels pixels = cellPixels(r, c);
    const PairEntry pair =
        chooser.choose(pixels, PairFromAttributes(RowAttr[size_t(c)], RowAttr2[size_t(c)]), std::nullopt);
    RowAttr[size_t(c)] = AttrFromPair(pair.ink1, pair.paper1);
    RowAttr2[size_t(c)] = AttrFromPair(pair.ink2, pair.paper2);
    const PairLevels levels = TwoScreenLevels(pair);
    RowLevelB[size_t(c)] = levels.LevelB;
    RowLevelG[size_t(c)] = levels.LevelG;
    RowLevelR[size_t(c)] = levels.LevelR;
    ScreenBuf1[size_t(AttributeOffset(r, c))] = RowAttr[size_t(c)];
    ScreenBuf2[size_t(AttributeOffset(r, c))] = RowAttr2[size_t(c)];
  }

  void decideCell(int y, int c, Bitmap& preview) {
    uint8_t bits1 = 0, bits2 = 0;
    for (int x = 8 * c; x < 8 * c + 8; ++x) {
      const PixelPick p = PickCombination<Metric>(planes_.B(y, x), planes_.G(y, x), planes_.R(y, x),
                                                  RowLevelB[size_t(c)], RowLevelG[size_t(c)], RowLevelR[size_t(c)],
                                                  bits1, bits2);
      SpreadOverCells(planes_, y, x, p.error);
      preview.setPixel(x, y, p.colour);
    }
    ScreenBuf1[size_t(ScreenOffset(y, c))] = bits1;
    ScreenBuf2[size_t(ScreenOffset(y, c))] = bits2;
  }

  Planes planes_;
  std::array<uint8_t, kByteColumns> RowAttr{}, RowAttr2{};
  std::array<std::array<uint8_t, 4>, kByteColumns> RowLevelB{}, RowLevelG{}, RowLevelR{};
  std::array<uint8_t, kScreenSize> ScreenBuf1{}, ScreenBuf2{};
};

}  // namespace

int ConvertGSThreads(int threads) { return PoolThreads(threads, kByteColumns); }

ConvertResult ConvertGS(const Bitmap& picture, const ConvertOptions& options, PairSearch method) {
  RequireScreenPicture(picture, "GigaScreen");
  return std::make_unique<GigaScreenConversion>(picture)->run(options, method);
}

}  // namespace tavlin
