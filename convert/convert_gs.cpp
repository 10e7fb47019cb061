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
  GigaScreenConversion(const Bitmap& picture, const ConvertOptions& options)
      : kept_(ScreenMode::GigaScreen, options.keep) {
    planes_.load(picture);
    attr1_.fill(kStartAttr1);
    attr2_.fill(kStartAttr2);
  }

  // The literal search runs on the calling thread alone.
  ConvertResult run(const ConvertOptions& options, PairSearch method) {
    ConvertResult result{ScreenBytes{}, Bitmap(kScreenWidth, kScreenHeight)};
    WorkerPool pool(method == PairSearch::Literal ? 1 : ConvertGSThreads(options.threads), kByteColumns);
    const Chooser chooser(method);
    RunCellRows(
        pool, options, [&](int, int r, int c) { choosePair(chooser, r, c); },
        [&](int y, int c) { decideCell(y, c, result.preview); });
    result.bytes.assign(screen1_.begin(), screen1_.end());
    result.bytes.insert(result.bytes.end(), screen2_.begin(), screen2_.end());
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
        p.b[i] = planes_.b(y, x);
        p.g[i] = planes_.g(y, x);
        p.r[i] = planes_.r(y, x);
      }
    return p;
  }

  // A cell kept on both screens is taken whole; kept on one, the other's
  // attribute is chosen beside it.
  void choosePair(const Chooser& chooser, int r, int c) {
    const Metric::Pixels pixels = cellPixels(r, c);
    const TwoScreenCell cell = chooser.chooseCell(pixels, PairFromAttributes(attr1_[size_t(c)], attr2_[size_t(c)]),
                                                  std::nullopt, kept_.screensAttribute(r, c));
    attr1_[size_t(c)] = SeenAttribute(cell.attr[0]);
    attr2_[size_t(c)] = SeenAttribute(cell.attr[1]);
    levels_[size_t(c)] = TwoScreenLevels(cell.pair);
    screen1_[size_t(AttributeOffset(r, c))] = cell.attr[0];
    screen2_[size_t(AttributeOffset(r, c))] = cell.attr[1];
  }

  // A kept screen's pixels keep their colours on it.
  void decideCell(int y, int c, Bitmap& preview) {
    const PairLevels& levels = levels_[size_t(c)];
    const std::array<int, 2> kept = kept_.screensByte(y / 8, c, y % 8);
    uint8_t bits1 = 0, bits2 = 0;
    for (int x = 8 * c; x < 8 * c + 8; ++x) {
      const PixelPick p = PickCombination<Metric>(planes_.b(y, x), planes_.g(y, x), planes_.r(y, x), levels.b,
                                                  levels.g, levels.r, bits1, bits2,
                                                  KeptCombinations(kept, x));
      SpreadOverCells(planes_, y, x, p.error);
      preview.setPixel(x, y, p.colour);
    }
    screen1_[size_t(ScreenOffset(y, c))] = bits1;
    screen2_[size_t(ScreenOffset(y, c))] = bits2;
  }

  const KeptCellBytes kept_;
  Planes planes_;
  // Per character column: the pair chosen above (the start of the next
  // search), then the current one, and the current pair's levels.
  std::array<uint8_t, kByteColumns> attr1_{}, attr2_{};
  std::array<PairLevels, kByteColumns> levels_{};
  std::array<uint8_t, kScreenSize> screen1_{}, screen2_{};
};

}  // namespace

int ConvertGSThreads(int threads) { return PoolThreads(threads, kByteColumns); }

ConvertResult ConvertGS(const Bitmap& picture, const ConvertOptions& options, PairSearch method) {
  RequireScreenPicture(picture, "GigaScreen");
  return std::make_unique<GigaScreenConversion>(picture, options)->run(options, method);
}

}  // namespace tavlin
