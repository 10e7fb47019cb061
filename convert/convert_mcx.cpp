#include "convert/convert_mcx.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "convert/error_spread.h"
#include "convert/extended.h"
#include "convert/minimum.h"
#include "convert/pair_cost.h"
#include "convert/planes.h"
#include "convert/screen_picture.h"
#include "convert/two_screen_pair.h"
#include "convert/two_screen_search.h"
#include "convert/worker_pool.h"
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
  static double Distance(TargetColour t, double b, double g, double r) { return LevelDistance(b, g, r, t.b, t.g, t.r); }
};

using Metric = DoubleMultiColorMetric;
using Search = FastPairSearch<Metric>;

// Distance of combination k to a pixel in the pixel step: half the blue level
// is compared with the blue value.
double PixelDistance(const PairLevels& l, int k, double b, double g, double r) {
  return double(std::fabs(kWeightB * extended(l.LevelB[size_t(k)]) - extended(b)) +
                kWeightG * std::fabs(extended(l.LevelG[size_t(k)]) - extended(g)) +
                kWeightR * std::fabs(extended(l.LevelR[size_t(k)]) - extended(r)));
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
      CheckGoOn(options.progress);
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
    WorkerPool pool(options.threads, kScreenHeight);
    std::vector<std::unique_ptr<Search>> searches;
    for (int i = 0; i < pool.size(); ++i) searches.push_back(std::make_unique<Search>());
    // One cache line per line's count, so that lines do not slow each other.
    struct alignas(64) Settled {
      std::atomic<int> cells{0};
    };
    std::vector<Settled> settled(kScreenHeight);
    // A progress report may throw, and a line that is asked to stop throws
    // ConversionCancelled. The lines under way then run to their end without
    // work, so that none waits for ever, and the first failure is passed on.
    std::atomic<bool> failed{false};
    std::mutex failureMutex;
    std::exception_ptr failure;
    pool.forEach(kScreenHeight, [&](int thread, int y) {
      std::atomic<int>& done = settled[size_t(y)].cells;
      for (int c = 0; c < kByteColumns; ++c) {
        if (y > 0) WaitUntilAtLeast(settled[size_t(y - 1)].cells, std::min(c + 2, kByteColumns));
        if (!failed.load(std::memory_order_relaxed)) {
          try {
            if (c == 0) CheckGoOn(options.progress);
            settleCellFast(*searches[size_t(thread)], y, c, options);
          } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
            failed.store(true);
          }
        }
        done.store(c + 1, std::memory_order_release);
        done.notify_all();
      }
    });
    if (failure) std::rethrow_exception(failure);
  }

  // A line waits for the line above about once per cell, mostly for less time
  // than it takes to wake a sleeping thread: it looks again for a while,
  // yielding after the first microseconds in case the line above waits for a
  // core, before it sleeps.
  static void WaitUntilAtLeast(const std::atomic<int>& counter, int wanted) {
    int seen = counter.load(std::memory_order_acquire);
    if (seen >= wanted) return;
    const auto start = std::chrono::steady_clock::now();
    for (auto now = start; now - start < std::chrono::microseconds(200); now = std::chrono::steady_clock::now()) {
      for (int i = 0; i < 64; ++i) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (counter.load(std::memory_order_acquire) >= wanted) return;
      }
      if (now - start > std::chrono::microseconds(20)) std::this_thread::yield();
    }
    for (seen = counter.load(std::memory_order_acquire); seen < wanted; seen = counter.load(std::memory_order_acquire))
      counter.wait(seen, std::memory_order_acquire);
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
    const Metric::TargetList t = Metric::Targets(TwoScreenLevels(pair));
    return SumPixelCosts<Metric::kPixels>(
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
    line.RowAttr[size_t(c)] = AttrFromPair(pair.ink1, pair.paper1);
    line.RowAttr2[size_t(c)] = AttrFromPair(pair.ink2, pair.paper2);
    const PairLevels levels = TwoScreenLevels(pair);
    for (int x = 8 * c; x < 8 * c + 8; ++x) {
      const double b = std::min(planes_.B(y, x), 255.0);
      const double g = std::min(planes_.G(y, x), 255.0);
      const double r = std::min(planes_.R(y, x), 255.0);
      const int k = MinIndex4(PixelDistance(levels, 0, b, g, r), PixelDistance(levels, 1, b, g, r),
                              PixelDistance(levels, 2, b, g, r), PixelDistance(levels, 3, b, g, r));
      line.RowBits[size_t(c)] = uint8_t(2 * line.RowBits[size_t(c)] + Screen1Bit(k));
      line.RowBits2[size_t(c)] = uint8_t(2 * line.RowBits2[size_t(c)] + Screen2Bit(k));
      const TargetColour level = Combination(levels, k);
      spread(x, y, {extended(b) - extended(level.b), extended(g) - extended(level.g), extended(r) - extended(level.r)});
      preview_.setPixel(x, y, ColorRef::fromRgb(level.r, level.g, level.b));
    }
  }

  // No cell edges: the share to the right of a cell's last pixel lands on the
  // next cell's first pixel before that cell is weighed.
  void spread(int x, int y, const PixelError& e) {
    AddShares(planes_, y, x + 1, e, 9.0L / 16);
    AddShares(planes_, y + 1, x - 1, e, 3.0L / 32);
    AddShares(planes_, y + 1, x, e, 1.0L / 4);
    AddShares(planes_, y + 1, x + 1, e, 3.0L / 32);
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

}  // namespace

ConvertResult ConvertMCX(const Bitmap& picture, const ConvertOptions& options, PairSearch method) {
  RequireScreenPicture(picture, "Double MultiColor");
  return std::make_unique<DoubleMultiColorConversion>(picture)->run(options, method == PairSearch::Filtered);
}

ConvertResult ConvertMCX(const Bitmap& picture, const ConvertOptions& options) {
  return ConvertMCX(picture, options, PairSearch::Filtered);
}

}  // namespace tavlin
