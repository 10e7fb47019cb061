#pragma once
// What the two-screen converters (GigaScreen, Double MultiColor) share about
// costing a cell against a pair: the pair's four combinations (what one pixel
// shows on the two screens), their levels, the halfway colours between them,
// the attribute bytes a pair is carried in, and each converter's Metric.
//
// A Metric describes its converter; a pixel's exact cost is its distance
// (LevelDistance) to the nearest of the pair's targets.
//
//   kTargets, kPixels, kGroup   targets per pair, pixels per cell, pixels the
//                               filtered search sums between two checks of
//                               its bound
//   Difference                  AbsoluteDifference or SquaredDifference
//   Targets(levels)             the pair's target colours
//   Term(weight, level, value)  one channel of the filtered search's
//                               estimated distance, in plain double
//   Distance(target, b, g, r)   the exact distance of a target to a pixel
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "convert/colour_distance.h"
#include "convert/pair_cost.h"
#include "convert/pair_table.h"
#include "screen/palette.h"

namespace tavlin {

// A colour a pixel is costed against, as whole-number levels.
struct TargetColour {
  uint8_t b, g, r;
  friend constexpr bool operator==(TargetColour, TargetColour) = default;
};

// b/G/R[k]: per channel the sum of the two screens' palette values of
// combination k: 0 ink1 with ink2, 1 paper1 with ink2, 2 ink1 with paper2,
// 3 paper1 with paper2.
constexpr PairLevels TwoScreenLevels(PairEntry pair) {
  const std::array<uint8_t, 4> one = {pair.ink1, pair.paper1, pair.ink1, pair.paper1};
  const std::array<uint8_t, 4> two = {pair.ink2, pair.ink2, pair.paper2, pair.paper2};
  PairLevels levels;
  for (size_t k = 0; k < 4; ++k) {
    levels.b[k] = uint8_t(PaletteB[one[k]] + PaletteB[two[k]]);
    levels.g[k] = uint8_t(PaletteG[one[k]] + PaletteG[two[k]]);
    levels.r[k] = uint8_t(PaletteR[one[k]] + PaletteR[two[k]]);
  }
  return levels;
}

constexpr TargetColour Combination(const PairLevels& levels, int k) {
  return {levels.b[size_t(k)], levels.g[size_t(k)], levels.r[size_t(k)]};
}

// Each channel halfway between combinations a and b, rounded down.
constexpr TargetColour Halfway(const PairLevels& levels, int a, int b) {
  const TargetColour x = Combination(levels, a), y = Combination(levels, b);
  return {uint8_t((x.b + y.b) / 2), uint8_t((x.g + y.g) / 2), uint8_t((x.r + y.r) / 2)};
}

// The pair carried in a column's two attribute bytes (bit 7 never set).
constexpr PairEntry PairFromAttributes(uint8_t attr1, uint8_t attr2) {
  const Pair one = PairFromAttr(attr1), two = PairFromAttr(attr2);
  return {uint8_t(one.ink), uint8_t(one.paper), uint8_t(two.ink), uint8_t(two.paper)};
}

// The start pair: both screens start every column from ink 0 / paper 7 and
// bright ink 0 / bright paper 5.
inline constexpr uint8_t kStartAttr1 = 0x38;
inline constexpr uint8_t kStartAttr2 = 0x68;

// A cell's plane values in the order its cost sums them.
template <int N>
struct TwoScreenPixels {
  std::array<double, N> b, g, r;
};

template <int Targets, int PixelCount, int Group, class DifferenceKind>
struct TwoScreenMetric {
  static constexpr int kTargets = Targets;
  static constexpr int kPixels = PixelCount;
  static constexpr int kGroup = Group;
  using Difference = DifferenceKind;
  using TargetList = std::array<TargetColour, kTargets>;
  using Pixels = TwoScreenPixels<kPixels>;

  static double Term(double weight, double level, double value) { return weight * Difference::Of(level - value); }
  static double Distance(TargetColour t, double b, double g, double r) {
    return LevelDistance<Difference>(b, g, r, t.b, t.g, t.r);
  }
};

// 8x8 cells, squared differences.
struct GigaScreenMetric : TwoScreenMetric<9, 64, 8, SquaredDifference> {
  // The four combinations, then the halfway colours of combinations (0, 1),
  // (1, 3), (2, 3), (0, 2) and (0, 3); (1, 2) has none.
  static TargetList Targets(const PairLevels& l) {
    return {Combination(l, 0), Combination(l, 1), Combination(l, 2), Combination(l, 3), Halfway(l, 0, 1),
            Halfway(l, 1, 3),  Halfway(l, 2, 3),  Halfway(l, 0, 2),  Halfway(l, 0, 3)};
  }
};

// 8x1 cells, absolute differences.
struct DoubleMultiColorMetric : TwoScreenMetric<5, 8, 4, AbsoluteDifference> {
  // The four combinations and the colour halfway between combinations 0 and 3.
  static TargetList Targets(const PairLevels& l) {
    return {Combination(l, 0), Combination(l, 1), Combination(l, 2), Combination(l, 3), Halfway(l, 0, 3)};
  }
};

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

}  // namespace tavlin
