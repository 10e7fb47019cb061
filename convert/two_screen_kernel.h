#pragma once
// What GigaScreen and Double MultiColor do alike for every cell: choose its
// pair from the pair table, literally or with the fast search, and decide
// each pixel among the pair's four combinations.
#include <cstdint>
#include <limits>
#include <optional>

#include "convert/convert_options.h"
#include "convert/pair_cost.h"
#include "convert/pair_table.h"
#include "convert/pixel_pick.h"
#include "convert/two_screen_metric.h"
#include "convert/two_screen_pair.h"
#include "convert/two_screen_search.h"
#include "base/extended.h"

namespace tavlin {

// The literal cost of `pair` in the cell: each pixel costs its distance to
// the nearest target, every distance computed as it is needed.
template <class Metric>
double LiteralCellCost(PairEntry pair, const typename Metric::Pixels& p, double stopAt) {
  const typename Metric::TargetList t = Metric::Targets(TwoScreenLevels(pair));
  return SumCosts(
      Metric::kPixels,
      [&](int i) {
        const size_t n = size_t(i);
        double nearest = Metric::Distance(t[0], p.b[n], p.g[n], p.r[n]);
        for (size_t k = 1; k < t.size(); ++k) nearest = std::min(nearest, Metric::Distance(t[k], p.b[n], p.g[n], p.r[n]));
        return nearest;
      },
      stopAt);
}

// A cell's pair: the carried pair (the cell above's, or the start pair) is
// costed first and, with a head start, its cost multiplied by it; then every
// table entry in order, each replacing the choice only when strictly cheaper.
// The fast search works in the calling thread's workspace, so one chooser
// serves every thread of a conversion.
template <class Metric>
class TwoScreenPairChooser {
 public:
  explicit TwoScreenPairChooser(PairSearch method) : method_(method) {}

  PairEntry choose(const typename Metric::Pixels& pixels, PairEntry carried, std::optional<double> headStart) const {
    auto toBeat = [&](double cost) { return headStart ? double(extended(cost) * extended(*headStart)) : cost; };
    if (method_ == PairSearch::Filtered) {
      FastPairSearch<Metric>& fast = ThreadFastPairSearch<Metric>();
      fast.load(pixels);
      // Every carried pair is a table entry: the start pair is one, and so is every choice.
      const int index = fast.choose(toBeat(fast.carriedCost(PairTableIndex(carried))));
      return index < 0 ? carried : PairTable()[size_t(index)];
    }
    PairEntry choice = carried;
    double best = toBeat(LiteralCellCost<Metric>(carried, pixels, std::numeric_limits<double>::infinity()));
    for (const PairEntry& entry : PairTable()) {
      const double cost = LiteralCellCost<Metric>(entry, pixels, best);
      if (cost < best) best = cost, choice = entry;
    }
    return choice;
  }

 private:
  PairSearch method_;
};

// Decides a pixel among the four combinations of the pair whose levels are
// `levelB/G/R` and shifts its bits into the two screens' bytes: combination k
// shows ink on screen 1 when k is 0 or 2, on screen 2 when k is 0 or 1.
template <class Metric>
PixelPick PickCombination(double b, double g, double r, const std::array<uint8_t, 4>& levelB,
                          const std::array<uint8_t, 4>& levelG, const std::array<uint8_t, 4>& levelR, uint8_t& bits1,
                          uint8_t& bits2) {
  const PixelPick p = PickLevel<4, typename Metric::Difference>(b, g, r, levelB, levelG, levelR);
  bits1 = ShiftInBit(bits1, p.index & 1);
  bits2 = ShiftInBit(bits2, p.index >> 1);
  return p;
}

}  // namespace tavlin
