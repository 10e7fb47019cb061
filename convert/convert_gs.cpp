#include "convert/convert_gs.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "convert/error_spread.h"
#include "convert/extended.h"
#include "convert/minimum.h"
#include "convert/planes.h"
#include "convert/screen_picture.h"
#include "convert/two_screen_pair.h"
#include "convert/two_screen_search.h"
#include "convert/worker_pool.h"
#include "screen/layout.h"

namespace tavlin {

namespace {

// How a cell is costed against a pair in the pair search.
struct GigaScreenMetric {
  static constexpr int kTargets = 9;
  static constexpr int kPixels = 64;
  static constexpr int kGroup = 8;
  using TargetList = std::array<TargetColour, kTargets>;

  // The four combinations, then the halfway colours of combinations (0, 1),
  // (1, 3), (2, 3), (0, 2) and (0, 3); (1, 2) has none.
  static TargetList Targets(const PairLevels& l) {
    return {Combination(l, 0), Combination(l, 1), Combination(l, 2), Combination(l, 3), Halfway(l, 0, 1),
            Halfway(l, 1, 3),  Halfway(l, 2, 3),  Halfway(l, 0, 2),  Halfway(l, 0, 3)};
  }

  static double Term(double weight, double level, double value) {
    const double d = level - value;
    return weight * (d * d);
  }

  // Every channel's squared difference weighted, blue and green first.
  static double Distance(TargetColour t, double b, double g, double r) {
    const extended db = extended(t.b) - extended(b);
    const extended dg = extended(t.g) - extended(g);
    const extended dr = extended(t.r) - extended(r);
    return double(kWeightB * (db * db) + kWeightG * (dg * dg) + kWeightR * (dr * dr));
  }
};

using Metric = GigaScreenMetric;
using Search = FastPairSearch<Metric>;

// Distance of combination k to a pixel in the pixel pass: half the blue level
// is compared with the blue value.
double PixelDistance(const PairLevels& l, int k, double b, double g, double r) {
  const extended eb = kWeightB * extended(l.LevelB[size_t(k)]) - extended(b);
  const extended eg = extended(l.LevelG[size_t(k)]) - extended(g);
  const extended er = extended(l.LevelR[size_t(k)]) - extended(r);
  return double(eb * eb + kWeightG * (eg * eg) + kWeightR * (er * er));
}

class GigaScreenConversion {
 public:
  explicit GigaScreenConversion(const Bitmap& picture) {
    planes_.load(picture);
    RowAttr.fill(kStartAttr1);
    RowAttr2.fill(kStartAttr2);
  }

  ConvertResult run(const ConvertOptions& options, bool fast) {
    ConvertResult result{tbytelist{}, Bitmap(kScreenWidth, kScreenHeight)};
    std::unique_ptr<WorkerPool> pool;
    std::vector<std::unique_ptr<Search>> searches;
    if (fast) {
      pool = std::make_unique<WorkerPool>(options.threads, kByteColumns);
      for (int i = 0; i < pool->size(); ++i) searches.push_back(std::make_unique<Search>());
    }
    for (int r = 0; r < kCellRows; ++r) {
      CheckGoOn(options.progress);
      if (fast)
        pool->forEach(kByteColumns, [&](int thread, int c) { choosePairFast(*searches[size_t(thread)], r, c); });
      else
        for (int c = 0; c < kByteColumns; ++c) choosePairLiteral(r, c);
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
  Search::Pixels cellPixels(int r, int c) {
    Search::Pixels p{};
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

  // The cost of `pair`: each pixel costs its distance to the nearest target,
  // every distance computed as it is needed.
  static double cellCost(PairEntry pair, const Search::Pixels& p, double best) {
    const Metric::TargetList t = Metric::Targets(TwoScreenLevels(pair));
    return SumPixelCosts<Metric::kPixels>(
        [&](size_t i) {
          auto d = [&](size_t k) { return Metric::Distance(t[k], p.b[i], p.g[i], p.r[i]); };
          return Min9(d(0), d(1), d(2), d(3), d(4), d(5), d(6), d(7), d(8));
        },
        best);
  }

  PairEntry carriedPair(int c) const { return PairFromAttributes(RowAttr[size_t(c)], RowAttr2[size_t(c)]); }

  void choosePairLiteral(int r, int c) {
    const Search::Pixels pixels = cellPixels(r, c);
    PairEntry choice = carriedPair(c);
    double best = cellCost(choice, pixels, std::numeric_limits<double>::infinity());
    for (const PairEntry& entry : PairTable()) {
      const double cost = cellCost(entry, pixels, best);
      if (cost < best) best = cost, choice = entry;
    }
    setChoice(c, choice);
  }

  void choosePairFast(Search& search, int r, int c) {
    const Search::Pixels pixels = cellPixels(r, c);
    search.load(pixels);
    // Every carried pair is a table entry: the start pair is one, and so is every choice.
    const PairEntry carried = carriedPair(c);
    const int index = search.choose(search.carriedCost(PairTableIndex(carried)));
    setChoice(c, index < 0 ? carried : PairTable()[size_t(index)]);
  }

  void setChoice(int c, PairEntry pair) {
    RowAttr[size_t(c)] = AttrFromPair(pair.ink1, pair.paper1);
    RowAttr2[size_t(c)] = AttrFromPair(pair.ink2, pair.paper2);
    const PairLevels levels = TwoScreenLevels(pair);
    RowLevelB[size_t(c)] = levels.LevelB;
    RowLevelG[size_t(c)] = levels.LevelG;
    RowLevelR[size_t(c)] = levels.LevelR;
  }

  void pixelPass(int r, Bitmap& preview) {
    for (int y = 8 * r; y < 8 * r + 8; ++y) {
      for (int c = 0; c < kByteColumns; ++c) {
        const PairLevels levels{RowLevelB[size_t(c)], RowLevelG[size_t(c)], RowLevelR[size_t(c)]};
        for (int x = 8 * c; x < 8 * c + 8; ++x) {
          const double b = std::min(planes_.B(y, x), 255.0);
          const double g = std::min(planes_.G(y, x), 255.0);
          const double rr = std::min(planes_.R(y, x), 255.0);
          const int k = MinIndex4(PixelDistance(levels, 0, b, g, rr), PixelDistance(levels, 1, b, g, rr),
                                  PixelDistance(levels, 2, b, g, rr), PixelDistance(levels, 3, b, g, rr));
          RowBits[size_t(c)] = uint8_t(2 * RowBits[size_t(c)] + Screen1Bit(k));
          RowBits2[size_t(c)] = uint8_t(2 * RowBits2[size_t(c)] + Screen2Bit(k));
          const TargetColour level = Combination(levels, k);
          const PixelError e{extended(b) - extended(level.b), extended(g) - extended(level.g),
                             extended(rr) - extended(level.r)};
          // Inside a cell the error goes to the right and to the line below;
          // at a cell's right or bottom edge it is spread thinly over the
          // whole next cell's line or the next cell row's eight lines.
          SpreadRight(planes_, y, x, e);
          if ((y & 7) < 7)
            SpreadBelow(planes_, y, x, e);
          else
            SpreadBelowCellRow(planes_, y, x, e);
          preview.setPixel(x, y, ColorRef::fromRgb(level.r, level.g, level.b));
        }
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
  return std::make_unique<GigaScreenConversion>(picture)->run(options, method == PairSearch::Filtered);
}

ConvertResult ConvertGS(const Bitmap& picture, const ConvertOptions& options) {
  return ConvertGS(picture, options, PairSearch::Filtered);
}

}  // namespace tavlin
