#include "convert/convert_mcx.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "convert/error_spread.h"
#include "convert/planes.h"
#include "convert/pixel_pick.h"
#include "convert/two_screen_search.h"
#include "convert/wavefront.h"
#include "convert/worker_pool.h"
#include "screen/layout.h"

namespace tavlin {

namespace {

using Metric = DoubleMultiColorMetric;
using Chooser = TwoScreenPairChooser<Metric>;

// On lines divisible by 7 the pair of the cell above competes at full cost.
bool TopPriorityApplies(int y) { return y % 7 != 0; }

class DoubleMultiColorConversion {
 public:
  DoubleMultiColorConversion(const Bitmap& picture, const ConvertOptions& options)
      : kept_(ScreenMode::DoubleMultiColor, options.keep), preview_(kScreenWidth, kScreenHeight) {
    planes_.load(picture);
    start_.attr1.fill(kStartAttr1);
    start_.attr2.fill(kStartAttr2);
  }

  ConvertResult run(const ConvertOptions& options, PairSearch method) {
    runLines(options, method);
    ConvertResult result{ScreenBytes{}, std::move(preview_)};
    // Bitmap 1, attributes 1, bitmap 2, attributes 2: each gathers one row of every line.
    for (auto row : {&Line::bits1, &Line::attr1, &Line::bits2, &Line::attr2})
      for (const Line& line : lines_)
        result.bytes.insert(result.bytes.end(), (line.*row).begin(), (line.*row).end());
    if (options.progress) options.progress->setPosition(0);
    return result;
  }

 private:
  // A cell depends on the cells before it on its line (the error to the right)
  // and on the three cells above it (the error below), so the lines run as a
  // wavefront: line y may settle cell c once line y - 1 has settled cell c + 1.
  // Every plane cell then gets its shares in the same order as line by line.
  // A failing progress report or a stop ends the lines under way.
  // The literal search runs on the calling thread alone, line by line.
  void runLines(const ConvertOptions& options, PairSearch method) {
    WorkerPool pool(method == PairSearch::Literal ? 1 : ConvertMCXThreads(options.threads), kScreenHeight);
    const Chooser chooser(method);
    RunWavefront(pool, kScreenHeight, kByteColumns, 1, [&](int, int y, int c) {
      if (c == 0) CheckGoOn(options.progress);
      settleCell(chooser, y, c, options);
    });
  }

  void settleCell(const Chooser& chooser, int y, int c, const ConvertOptions& options) {
    const Metric::Pixels pixels = cellPixels(y, c);
    // Top Priority is read afresh for every cell.
    const std::optional<double> headStart = TopPriorityApplies(y) ? std::optional(TopPriority(options)) : std::nullopt;
    decideCell(y, c, chooser.chooseCell(pixels, carriedPair(y, c), headStart, kept_.screensAttribute(y, c)));
    // Before the line's last cell is published, so that the bar only moves forward.
    if (c == kByteColumns - 1 && y % 8 == 0 && options.progress) options.progress->setPosition(y);
  }

  Metric::Pixels cellPixels(int y, int c) {
    Metric::Pixels p{};
    for (int i = 0; i < Metric::kPixels; ++i) {
      p.b[size_t(i)] = planes_.b(y, 8 * c + i);
      p.g[size_t(i)] = planes_.g(y, 8 * c + i);
      p.r[size_t(i)] = planes_.r(y, 8 * c + i);
    }
    return p;
  }

  // The pair chosen for the cell above, or the start pair on line 0.
  PairEntry carriedPair(int y, int c) const {
    const Line& above = y > 0 ? lines_[size_t(y - 1)] : start_;
    return PairFromAttributes(SeenAttribute(above.attr1[size_t(c)]), SeenAttribute(above.attr2[size_t(c)]));
  }

  // Stores the cell's attributes and decides its eight pixels with its pair;
  // a kept screen's pixels keep their colours on it.
  void decideCell(int y, int c, const TwoScreenCell& cell) {
    Line& line = lines_[size_t(y)];
    line.attr1[size_t(c)] = cell.attr[0];
    line.attr2[size_t(c)] = cell.attr[1];
    const PairLevels levels = TwoScreenLevels(cell.pair);
    const std::array<int, 2> kept = kept_.screensByte(y, c, 0);
    for (int x = 8 * c; x < 8 * c + 8; ++x) {
      const PixelPick p = PickCombination<Metric>(planes_.b(y, x), planes_.g(y, x), planes_.r(y, x), levels.b,
                                                  levels.g, levels.r, line.bits1[size_t(c)], line.bits2[size_t(c)],
                                                  KeptCombinations(kept, x));
      spread(x, y, p.error);
      preview_.setPixel(x, y, p.colour);
    }
  }

  // No cell edges: the share to the right of a cell's last pixel lands on the
  // next cell's first pixel before that cell is weighed.
  void spread(int x, int y, const PixelError& e) {
    AddShares(planes_, y, x + 1, e, 9.0 / 16);
    AddShares(planes_, y + 1, x - 1, e, 3.0 / 32);
    AddShares(planes_, y + 1, x, e, 1.0 / 4);
    AddShares(planes_, y + 1, x + 1, e, 3.0 / 32);
  }

  const KeptCellBytes kept_;
  Planes planes_;
  Bitmap preview_;
  // The attribute and bitmap rows of one line. Each line keeps its own, on
  // cache lines of its own, as neighbouring lines are settled at once.
  struct alignas(64) Line {
    std::array<uint8_t, kByteColumns> attr1{}, attr2{}, bits1{}, bits2{};
  };
  Line start_;
  std::array<Line, kScreenHeight> lines_{};
};

}  // namespace

int ConvertMCXThreads(int threads) { return PoolThreads(threads, kScreenHeight); }

ConvertResult ConvertMCX(const Bitmap& picture, const ConvertOptions& options, PairSearch method) {
  RequireScreenPicture(picture, "Double MultiColor");
  return std::make_unique<DoubleMultiColorConversion>(picture, options)->run(options, method);
}

}  // namespace tavlin
