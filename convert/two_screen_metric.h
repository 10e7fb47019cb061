#pragma once
// How each two-screen converter costs a cell against a pair: its cell's
// pixels, the pair's target colours, and what a channel's difference counts.
// A pixel's exact cost is its distance (LevelDistance) to the nearest target.
//
//   kTargets, kPixels, kGroup   targets per pair, pixels per cell, pixels the
//                               fast search sums between two checks of its bound
//   Difference                  AbsoluteDifference or SquaredDifference
//   Targets(levels)             the pair's target colours
//   Term(weight, level, value)  one channel of the fast search's approximate
//                               distance, in plain double
//   Distance(target, b, g, r)   the exact distance of a target to a pixel
#include <array>

#include "convert/colour_distance.h"
#include "convert/two_screen_pair.h"

namespace tavlin {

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

}  // namespace tavlin
