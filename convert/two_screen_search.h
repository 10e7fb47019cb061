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
//   rounding of the other, in whatever order they are added, so
//   |C - A| <= kSlack * A + kFloor. An entry can only be chosen if it can be
//   strictly cheaper than the carried cost and than every entry before it,
//   and no dearer than any entry after it; entries whose bound shows
//   otherwise are dropped, most of them after a few pixels, and most before
//   they are looked at: per channel, a pixel costs at least its distance to
//   the nearest level the entry's targets offer, so entries sharing their
//   sets of levels are dropped together.
// - The few that remain are costed exactly, in table order, from exact
//   distances computed once per cell and only for the targets that may be a
//   pixel's nearest (the approximate distances show which): an entry
//   replaces the choice only when strictly cheaper. One that no pixel
//   prefers to the best so far is passed over, and where no colour at all
//   comes closer to any pixel than the best so far (flat areas) the search
//   ends there.
//
// The Metric (convert/two_screen_metric.h) describes the converter. The
// search is built once for the baseline vector unit and, on x86-64, once for
// AVX2 (convert/cpu_features.h); both choose the same entries.
#include <memory>

#include "convert/two_screen_metric.h"

namespace tavlin {

// One workspace per thread (ThreadFastPairSearch). For each cell: load(),
// carriedCost(), choose().
template <class Metric>
class FastPairSearch {
 public:
  using Pixels = typename Metric::Pixels;

  virtual ~FastPairSearch() = default;

  // The cell to search; it must stay as it is until the next load().
  virtual void load(const Pixels& p) = 0;

  // The exact cost of the carried pair, table entry `carriedIndex`, in the
  // loaded cell. choose() starts from it.
  virtual double carriedCost(int carriedIndex) = 0;

  // The table index of the entry the one-by-one search picks in the loaded
  // cell when it starts from `carriedCost` (the carried pair's cost or less);
  // -1 when the carried pair stays.
  virtual int choose(double carriedCost) = 0;
};

// The calling thread's workspace, of the widest build the processor runs.
// It is kept for the thread's life, so that a conversion neither allocates
// nor first touches its tables: the threads that convert are kept too.
template <class Metric>
FastPairSearch<Metric>& ThreadFastPairSearch();

extern template FastPairSearch<GigaScreenMetric>& ThreadFastPairSearch();
extern template FastPairSearch<DoubleMultiColorMetric>& ThreadFastPairSearch();

}  // namespace tavlin
