#pragma once
// The fast pair search of the two-screen converters. It picks exactly the
// entry that costing every table entry one by one picks, with far less work:
//
// - Entries whose set of target colours repeats an earlier entry's are left
//   out (TargetCatalogue).
// - Every entry is first costed approximately, in float vectors, from each
//   pixel's distance to each distinct target colour, computed once per cell
//   and looked up. The approximate cost A and the exact cost C of an entry are
//   sums of the same non-negative terms, each within a few units of float
//   rounding of the other, so |C - A| <= kSlack * A + kFloor. An
//   entry can only be chosen if it can be strictly cheaper than the carried
//   cost and than every entry before it, and no dearer than any entry after
//   it; entries whose bound shows otherwise are dropped, most of them after a
//   few pixels.
// - The few that remain are costed exactly, from exact distances computed
//   once per cell, in table order: an entry replaces the choice only when
//   strictly cheaper. One that no pixel prefers to the best so far is passed
//   over, and where no colour at all comes closer to any pixel than the best
//   so far (flat areas) the search ends there.
//
// The Metric (convert/two_screen_metric.h) describes the converter.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "convert/target_catalogue.h"
#include "convert/two_screen_metric.h"

namespace tavlin {

// One workspace per thread. For each cell: load(), carriedCost(), choose().
template <class Metric>
class FastPairSearch {
  static constexpr int N = Metric::kPixels;
  static constexpr int kLanes = 4;
  static constexpr int kGroups = N / Metric::kGroup;
  static_assert(Metric::kGroup % kLanes == 0 && N % Metric::kGroup == 0);

 public:
  using Pixels = typename Metric::Pixels;

  FastPairSearch();

  // The cell to search; it must stay as it is until the next load().
  void load(const Pixels& p);

  // The exact cost of the carried pair, table entry `carriedIndex`, in the
  // loaded cell. choose() starts from it.
  double carriedCost(int carriedIndex);

  // The table index of the entry the one-by-one search picks in the loaded
  // cell when it starts from `carriedCost` (the carried pair's cost or less);
  // -1 when the carried pair stays.
  int choose(double carriedCost);

 private:
  using Floats = float __attribute__((vector_size(16)));
  using Colours = typename TargetCatalogue<Metric>::Colours;
  using Costs = std::array<double, N>;

  struct Survivor {
    int index;
    float cost;
  };

  // Group-major, so that the first group of every colour, which every entry
  // reads, lies together.
  size_t distanceAt(size_t colour, size_t pixel) const {
    return (pixel / Metric::kGroup * colourCount_ + colour) * Metric::kGroup + pixel % Metric::kGroup;
  }
  // Lane-wise sums of the group's approximate pixel costs.
  Floats groupCost(const Colours& colours, int group) const;
  // Each pixel's exact cost with table entry `index`.
  void pixelCosts(int index, Costs& costs);
  bool referenceUnbeatable() const;
  const Costs& exactRow(uint16_t colour);

  const TargetCatalogue<Metric>& catalogue_;
  const size_t colourCount_;
  const Pixels* pixels_ = nullptr;
  std::array<std::vector<float>, 3> terms_;  // per channel level and pixel
  std::vector<float> distances_;
  std::vector<Costs> exactRows_;
  size_t exactUsed_ = 0;
  std::vector<uint16_t> exactSlot_;
  std::vector<uint32_t> exactStamp_;  // the cell each colour's slot was filled for
  uint32_t stamp_ = 0;
  int lastChoice_ = -1;
  int carriedIndex_ = -1;
  Costs reference_{}, costs_{};  // pixel costs of the best so far and of the entry at hand
  double referenceCost_ = 0;
  float nearestTotal_ = 0;  // the approximate distances of all pixels to their nearest colours
  std::array<float, kGroups> rest_{};
  std::vector<Survivor> survivors_;
};

extern template class FastPairSearch<GigaScreenMetric>;
extern template class FastPairSearch<DoubleMultiColorMetric>;

}  // namespace tavlin
