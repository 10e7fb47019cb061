#include "convert/convert_gs.h"

#include <memory>
#include <vector>

#include "convert/error_spread.h"
#include "convert/planes.h"
#include "convert/screen_picture.h"
#include "convert/two_screen_kernel.h"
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
    WorkerPool pool(method == PairSearch::Literal ? 1 : options.threads, kByteColumns);
    std::vector<std::unique_ptr<Chooser>> choosers;
    for (int i = 0; i < pool.size(); ++i) choosers.push_back(std::make_unique<Chooser>(method));
    for (int r = 0; r < kCellRows; ++r) {
      CheckGoOn(options.progress);
      // The 32 searches of a cell row only read the planes.
      pool.forEach(kByteColumns, [&](int thread, int c) { choosePair(*choosers[size_t(thread)], r, c); });
      for (int c = 0; c < kByteColumns; ++c) {
        ScreenBuf1[size_t(AttributeOffset(r, c))] = RowAttr[size_t(c)];
        ScreenBuf2[size_t(AttributeOffset(r, c))] = RowAttr2[size_t(c)];
      }
      pixelPass(r, result.preview);
      if (options.progress) options.progress->setPosition(8 * r);
    }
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

  void choosePair(Chooser& chooser, int r, int c) {
    const Metric::Pixels pixels = cellPixels(r, c);
    const PairEntry pair =
        chooser.choose(pixels, PairFromAttributes(RowAttr[size_t(c)], RowAttr2[size_t(c)]), std::nullopt);
    RowAttr[size_t(c)] = AttrFromPair(pair.ink1, pair.paper1);
    RowAttr2[size_t(c)] = AttrFromPair(pair.ink2, pair.paper2);
    const PairLevels levels = TwoScreenLevels(pair);
    RowLevelB[size_t(c)] = levels.LevelB;
    RowLevelG[size_t(c)] = levels.LevelG;
    RowLevelR[size_t(c)] = levels.LevelR;
  }

  void pixelPass(int r, Bitmap& preview) {
    for (int y = 8 * r; y < 8 * r + 8; ++y) {
      for (int c = 0; c < kByteColumns; ++c)
        for (int x = 8 * c; x < 8 * c + 8; ++x) {
          const PixelPick p =
              PickCombination<Metric>(planes_.B(y, x), planes_.G(y, x), planes_.R(y, x), RowLevelB[size_t(c)],
                                      RowLevelG[size_t(c)], RowLevelR[size_t(c)], RowBits[size_t(c)], RowBits2[size_t(c)]);
          SpreadOverCells(planes_, y, x, p.error);
          preview.setPixel(x, y, p.colour);
        }
      for (int c = 0; c < kByteColumns; ++c) {
        ScreenBuf1[size_t(ScreenOffset(y, c))] = RowBits[size_t(c)];
        ScreenBuf2[size_t(ScreenOffset(y, c))] = RowBits2[size_t(c)];
      }
    }
  }

  Planes planes_;
  std::array<uint8_t, kByteColumns> RowAttr{}, RowAttr2{}, RowBits{}, RowBits2{};
  std::array<std::array<uint8_t, 4>, kByteColumns> RowLevelB{}, RowLevelG{}, RowLevelR{};
  std::array<uint8_t, kScreenSize> ScreenBuf1{}, ScreenBuf2{};
};

}  // namespace

ConvertResult ConvertGS(const Bitmap& picture, const ConvertOptions& options, PairSearch method) {
  RequireScreenPicture(picture, "GigaScreen");
  return std::make_unique<GigaScreenConversion>(picture)->run(options, method);
}

}  // namespace tavlin
