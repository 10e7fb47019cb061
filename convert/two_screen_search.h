#pragma once
// Choosing a two-screen cell's pair (GigaScreen, Double MultiColor) from the
// pair table: the carried pair (the cell above's choice, or the start pair)
// is costed first and, with a head start, its cost multiplied by it; then
// every table entry in order, each replacing the choice only when strictly
// cheaper. The literal search costs every entry; the filtered one
// (FilteredPairSearch) picks exactly the entry the literal one picks, with
// far less work:
//
// - Entries whose set of target colours repeats an earlier entry's are left
//   out (TargetCatalogue).
// - Every entry is first estimated, in float vectors, from each pixel's
//   distance to each distinct target colour, computed once per cell and
//   looked up. The estimate E and the exact cost C of an entry are sums of
//   the same non-negative terms, each within a few units of float rounding
//   of the other, in whatever order they are added, so
//   |C - E| <= kMargin * E + kFloor. An entry can only be chosen if it can be
//   strictly cheaper than the carried cost and than every entry before it,
//   and no dearer than any entry after it; entries whose bound shows
//   otherwise are dropped, most of them after a few pixels, and most before
//   they are looked at: per channel, a pixel costs at least its distance to
//   the nearest level the entry's targets offer, so entries sharing their
//   sets of levels are dropped together.
// - The few contenders that remain are costed exactly, in table order, from
//   exact distances computed once per cell and only for the targets that may
//   be a pixel's nearest (the estimated distances show which): a contender
//   replaces the choice only when strictly cheaper. One that no pixel
//   prefers to the best so far is passed over, and where no colour at all
//   comes closer to any pixel than the best so far (flat areas) the search
//   ends there.
//
// The Metric (convert/two_screen_cost.h) describes the converter. The
// filtered search has a baseline and an AVX2 build
// (convert/vector_builds.inc); both choose the same entries.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "convert/convert_options.h"
#include "convert/kept_cell_bytes.h"
#include "convert/pair_table.h"
#include "convert/two_screen_cost.h"

namespace tavlin {

// One workspace per thread (ThreadFilteredPairSearch).
template <class Metric>
class FilteredPairSearch {
 public:
  using Pixels = typename Metric::Pixels;

  virtual ~FilteredPairSearch() = default;

  // The table index of the entry the literal search picks in the cell `p`
  // when it starts from the carried pair, table entry `carriedIndex`, its
  // cost scaled by `headStart` (CostWithHeadStart); -1 when the carried pair
  // stays.
  virtual int choose(const Pixels& p, int carriedIndex, std::optional<double> headStart) = 0;
};

// The calling thread's workspace, of the widest build the processor runs.
// It is kept for the thread's life, so that a conversion neither allocates
// nor first touches its tables: the threads that convert are kept too.
template <class Metric>
FilteredPairSearch<Metric>& ThreadFilteredPairSearch();

extern template FilteredPairSearch<GigaScreenMetric>& ThreadFilteredPairSearch();
extern template FilteredPairSearch<DoubleMultiColorMetric>& ThreadFilteredPairSearch();

// A two-screen cell: the attribute bytes of its screens and the pair they show.
struct TwoScreenCell {
  std::array<uint8_t, 2> attr;
  PairEntry pair;
};

// A cell's pair, by the literal or the filtered search. The filtered search
// works in the calling thread's workspace, so one chooser serves every
// thread of a conversion.
template <class Metric>
class TwoScreenPairChooser {
 public:
  explicit TwoScreenPairChooser(PairSearch method) : method_(method) {}

  // The filtered search starts from a table entry; a carried pair that is
  // none (a kept cell's) is searched literally.
  PairEntry choose(const typename Metric::Pixels& pixels, PairEntry carried, std::optional<double> headStart) const {
    const int carriedIndex = PairTableIndex(carried);
    if (method_ == PairSearch::Filtered && carriedIndex >= 0) {
      const int index = ThreadFilteredPairSearch<Metric>().choose(pixels, carriedIndex, headStart);
      return index < 0 ? carried : PairTable()[size_t(index)];
    }
    PairEntry choice = carried;
    double best = CostWithHeadStart(
        LiteralCellCost<Metric>(carried, pixels, std::numeric_limits<double>::infinity()), headStart);
    for (const PairEntry& entry : PairTable()) {
      const double cost = LiteralCellCost<Metric>(entry, pixels, best);
      if (cost < best) {
        best = cost;
        choice = entry;
      }
    }
    return choice;
  }

  // A cell whose screen f keeps attribute keptAttr[f] (-1: converted): taken
  // whole when both screens are kept, else chosen beside the kept screen, or
  // by choose().
  TwoScreenCell chooseCell(const typename Metric::Pixels& pixels, PairEntry carried, std::optional<double> headStart,
                           const std::array<int, 2>& keptAttr) const {
    const bool one = keptAttr[0] >= 0, two = keptAttr[1] >= 0;
    auto seen = [&](int frame) { return SeenAttribute(uint8_t(keptAttr[size_t(frame)])); };
    const PairEntry pair = one && two ? PairFromAttributes(seen(0), seen(1))
                           : one      ? chooseBeside(pixels, carried, headStart, 0, seen(0))
                           : two      ? chooseBeside(pixels, carried, headStart, 1, seen(1))
                                      : choose(pixels, carried, headStart);
    return {{one ? uint8_t(keptAttr[0]) : AttrFromPair(pair.ink1, pair.paper1),
             two ? uint8_t(keptAttr[1]) : AttrFromPair(pair.ink2, pair.paper2)},
            pair};
  }

  // The pair of a cell whose screen `frame` (0 or 1) is kept with attribute
  // `attr` (below 128): that screen's colours fixed, the other screen's
  // attribute searched literally among all 128, in order, from the carried
  // pair's colours on that screen, with the same head start and tie rules.
  PairEntry chooseBeside(const typename Metric::Pixels& pixels, PairEntry carried, std::optional<double> headStart,
                         int frame, uint8_t attr) const {
    const Pair fixed = PairFromAttr(attr);
    auto with = [&](Pair other) {
      const Pair one = frame == 0 ? fixed : other, two = frame == 0 ? other : fixed;
      return PairEntry{uint8_t(one.ink), uint8_t(one.paper), uint8_t(two.ink), uint8_t(two.paper)};
    };
    PairEntry choice =
        with(frame == 0 ? Pair{carried.ink2, carried.paper2} : Pair{carried.ink1, carried.paper1});
    double best = CostWithHeadStart(
        LiteralCellCost<Metric>(choice, pixels, std::numeric_limits<double>::infinity()), headStart);
    for (int other = 0; other < 128; ++other) {
      const PairEntry entry = with(PairFromAttr(uint8_t(other)));
      const double cost = LiteralCellCost<Metric>(entry, pixels, best);
      if (cost < best) {
        best = cost;
        choice = entry;
      }
    }
    return choice;
  }

 private:
  PairSearch method_;
};

}  // namespace tavlin
