#include "convert/convert_mcx.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "convert/cell_cost.h"
#include "convert/extended.h"
#include "convert/minimum.h"
#include "convert/pair_levels.h"
#include "convert/pair_search.h"
#include "convert/planes.h"
#include "convert/screen_picture.h"
#include "convert/worker_team.h"
#include "screen/layout.h"

namespace tavlin {

namespace {

constexpr int kCellPixels = 8;

// How a cell is costed against a pair in the pair search.
struct DoubleMultiColorMetric {
  static constexpr int kTargets = 5;
  static constexpr int kPixels = kCellPixels;
  static constexpr int kGroup = 4;
  using TargetList = std::array<TargetColour, kTargets>;

  // The four combinations and the colour halfway between combinations 0 and 3.
  static TargetList Targets(const PairLevels& l) {
    return {Combination(l, 0), Combination(l, 1), Combination(l, 2), Combination(l, 3), Halfway(l, 0, 3)};
  }

  static double Term(double weight, double level, double value) { return weight * std::fabs(level - value); }

  // Weighted absolute differences, blue and green first.
  static double Distance(TargetColour t, double b, double g, double r) {
    return double(extended(0.5) * std::fabs(extended(t.b) - extended(b)) +
                  extended(1.5) * std::fabs(extended(t.g) - extended(g)) + std::fabs(extended(t.r) - extended(r)));
  }
};

using Metric = DoubleMultiColorMetric;
using Search = FastPairSearch<Metric>;

// Distance of combination k to a pixel in the pixel step: half the blue level
// is compared with the blue value.
double PixelDistance(const PairLevels& l, int k, double b, double g, double r) {
  return double(std::fabs(extended(0.5) * extended(l.LevelB[size_t(k)]) - extended(b)) +
                extended(1.5) * std::fabs(extended(l.LevelG[size_t(k)]) - extended(g)) +
                std::fabs(extended(l.LevelR[size_t(k)]) - extended(r)));
}

// On lines divisible by 7 the pair of the cell above competes at full cost.
bool TopPriorityApplies(int y) { return y % 7 != 0; }

class DoubleMultiColorConversion {
 public:
  explicit DoubleMultiColorConversion(const Bitmap& picture) : preview_(kScreenWidth, kScreenHeight) {
    planes_.load(picture);
    start_.RowAttr.fill(kStartAttr1);
    start_.RowAttr2.fill(kStartAttr2);
  }

  ConvertResult run(const ConvertOptions& options, bool fast) {
    if (fast)
      runFast(options);
    else
      runLiteral(options);
    ConvertResult result{tbytelist{}, std::move(preview_)};
    // ListBits1, ListAttr1, ListBits2, ListAttr2: each gathers one row of every line.
    for (auto row : {&Line::RowBits, &Line::RowAttr, &Line::RowBits2, &Line::RowAttr2})
      for (const Line& line : lines_)
        result.list.Data.insert(result.list.Data.end(), (line.*row).begin(), (line.*row).end());
    if (options.progress) options.progress->setPosition(0);
    return result;
  }

 private:
  void runLiteral(const ConvertOptions& options) {
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int c = 0; c < kByteColumns; ++c) {
        const Search::Pixels pixels = cellPixels(y, c);
        PairEntry choice = carriedPair(y, c);
        double best = startCost(y, cellCost(choice, pixels, std::numeric_limits<double>::infinity()), options);
        for (const PairEntry& entry : PairTable()) {
          const double cost = cellCost(entry, pixels, best);
          if (cost < best) best = cost, choice = entry;
        }
        settleCell(y, c, choice);
      }
      if (y % 8 == 0 && options.progress) options.progress->setPosition(y);
    }
  }

  // A cell depends on the cells before it on its line (the error to the right)
  // and on the three cells above it (the error below), so the lines run as a
  // wavefront: line y may settle cell c once line y - 1 has settled cell c + 1.
  // Every plane cell then gets its shares in the same order as line by line.
  void runFast(const ConvertOptions& options) {
    WorkerTeam team(options.threads);
    std::vector<std::unique_ptr<Search>> searches(size_t(team.size()));
    // One cache line per line's count, so that lines do not slow each other.
    struct alignas(64) Settled {
      std::atomic<int> cells{0};
    };
    std::vector<Settled> settled(kScreenHeight);
    // After a failure (a progress report may throw) the lines under way run
    // to their end without work, so that none waits for ever; the team then
    // passes the failure on.
    std::atomic<bool> failed{false};
    team.run(kScreenHeight, [&](int worker, int y) {
      std::atomic<int>& done = settled[size_t(y)].cells;
      for (int c = 0; c < kByteColumns; ++c) {
        if (y > 0) {
          const std::atomic<int>& above = settled[size_t(y - 1)].cells;
          const int wanted = std::min(c + 2, kByteColumns);
          SpinThenWait(above, std::chrono::microseconds(200),
                       [&] { return above.load(std::memory_order_acquire) >= wanted; });
        }
        if (!failed.load(std::memory_order_relaxed)) {
          try {
            settleCellFast(WorkspaceOf(searches, worker), y, c, options);
          } catch (...) {
            failed.store(true);
            done.store(kByteColumns, std::memory_order_release);
            done.notify_all();
            throw;
          }
        }
        done.store(c + 1, std::memory_order_release);
        done.notify_all();
      }
    });
  }

  void settleCellFast(Search& search, int y, int c, const ConvertOptions& options) {
    const Search::Pixels pixels = cellPixels(y, c);
    search.load(pixels);
    // Every carried pair is a table entry: the start pair is one, and so is every choice.
    const PairEntry carried = carriedPair(y, c);
    const int index = search.choose(startCost(y, search.carriedCost(PairTableIndex(carried)), options));
    settleCell(y, c, index < 0 ? carried : PairTable()[size_t(index)]);
    // Before the line's last cell is published, so that the bar only moves forward.
    if (c == kByteColumns - 1 && y % 8 == 0 && options.progress) options.progress->setPosition(y);
  }

  Search::Pixels cellPixels(int y, int c) {
    Search::Pixels p{};
    for (int i = 0; i < kCellPixels; ++i) {
      p.b[size_t(i)] = planes_.B(y, 8 * c + i);
      p.g[size_t(i)] = planes_.G(y, 8 * c + i);
      p.r[size_t(i)] = planes_.R(y, 8 * c + i);
    }
    return p;
  }

  // The cost of `pair`: each pixel costs its distance to the nearest target,
  // every distance computed as it is needed.
  static double cellCost(PairEntry pair, const Search::Pixels& p, double best) {
    const Metric::TargetList t = Metric::Targets(LevelsOf(pair));
    return CellCost<Metric::kPixels>(
        [&](size_t i) {
          auto d = [&](size_t k) { return Metric::Distance(t[k], p.b[i], p.g[i], p.r[i]); };
          return Min5(d(0), d(1), d(2), d(3), d(4));
        },
        best);
  }

  // The pair chosen for the cell above, or the start pair on line 0.
  PairEntry carriedPair(int y, int c) const {
    const Line& above = y > 0 ? lines_[size_t(y - 1)] : start_;
    return PairFromAttributes(above.RowAttr[size_t(c)], above.RowAttr2[size_t(c)]);
  }

  // The cost a table entry must undercut: the carried pair's, discounted by
  // Top Priority (read afresh for every cell) where it applies.
  static double startCost(int y, double carriedCost, const ConvertOptions& options) {
    if (!TopPriorityApplies(y)) return carriedCost;
    const double top = options.topPriority ? options.topPriority->load() : kDefaultTopPriority;
    return double(extended(carriedCost) * extended(top));
  }

  // Stores the pair and decides the cell's eight pixels with it.
  void settleCell(int y, int c, PairEntry pair) {
    Line& line = lines_[size_t(y)];
    line.RowAttr[size_t(c)] = AttributeOf(pair.ink1, pair.paper1);
    line.RowAttr2[size_t(c)] = AttributeOf(pair.ink2, pair.paper2);
    const PairLevels levels = LevelsOf(pair);
    for (int x = 8 * c; x < 8 * c + 8; ++x) {
      const double b = std::min(planes_.B(y, x), 255.0);
      const double g = std::min(planes_.G(y, x), 255.0);
      const double r = std::min(planes_.R(y, x), 255.0);
      const int k = MinIndex4(PixelDistance(levels, 0, b, g, r), PixelDistance(levels, 1, b, g, r),
                              PixelDistance(levels, 2, b, g, r), PixelDistance(levels, 3, b, g, r));
      line.RowBits[size_t(c)] = uint8_t(2 * line.RowBits[size_t(c)] + Screen1Bit(k));
      line.RowBits2[size_t(c)] = uint8_t(2 * line.RowBits2[size_t(c)] + Screen2Bit(k));
      const TargetColour level = Combination(levels, k);
      spread(&Planes::B, x, y, extended(b) - extended(level.b));
      spread(&Planes::G, x, y, extended(g) - extended(level.g));
      spread(&Planes::R, x, y, extended(r) - extended(level.r));
      preview_.setPixel(x, y, ColorRef::fromRgb(level.r, level.g, level.b));
    }
  }

  // No cell edges: the share to the right of a cell's last pixel lands on the
  // next cell's first pixel before that cell is weighed.
  void spread(double& (Planes::*channel)(int, int), int x, int y, extended e) {
    auto at = [&](int yy, int xx) -> double& { return (planes_.*channel)(yy, xx); };
    AddShare(at(y, x + 1), e, extended(9) / 16);
    AddShare(at(y + 1, x - 1), e, extended(3) / 32);
    AddShare(at(y + 1, x), e, extended(1) / 4);
    AddShare(at(y + 1, x + 1), e, extended(3) / 32);
  }

  Planes planes_;
  Bitmap preview_;
  // The attribute and bitmap rows of one line. Each line keeps its own, on
  // cache lines of its own, as neighbouring lines are settled at once.
  struct alignas(64) Line {
    std::array<uint8_t, kByteColumns> RowAttr{}, RowAttr2{}, RowBits{}, RowBits2{};
  };
  Line start_;
  std::array<Line, kScreenHeight> lines_{};
};

ConvertResult Run(const Bitmap& picture, const ConvertOptions& options, bool fast) {
  RequireScreenPicture(picture, "Double MultiColor");
  return std::make_unique<DoubleMultiColorConversion>(picture)->run(options, fast);
}

}  // namespace

ConvertResult ConvertMCX(const Bitmap& picture, const ConvertOptions& options) { return Run(picture, options, true); }

ConvertResult ConvertMCXLiteral(const Bitmap& picture, const ConvertOptions& options) {
  return Run(picture, options, false);
}

}  // namespace tavlin
