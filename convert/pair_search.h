#pragma once
// Choosing a cell's ink/paper pair (Normal Screen, MultiColor): the carried
// pair (the cell above's choice, or the start pair) is costed first, then the
// 56 candidates in order; a candidate replaces the choice only when strictly
// cheaper, so the carried pair and then the lower index win ties. The
// literal search costs every candidate; the filtered one estimates them all
// first and costs exactly only its contenders (docs/architecture.md,
// "The pair searches").
#include <array>
#include <cstdint>
#include <optional>

#include "convert/convert_options.h"
#include "convert/pair_cost.h"

namespace tavlin {

inline constexpr int kCandidates = 56;

// The candidates in the order they are tried: normal colours first, then
// bright; the ink always has the lower colour number, so ink and paper are
// never equal.
constexpr std::array<Pair, kCandidates> MakeCandidatePairs() {
  std::array<Pair, kCandidates> pairs{};
  int n = 0;
  for (int bright = 0; bright <= 1; ++bright)
    for (int ink = 8 * bright; ink <= 8 * bright + 6; ++ink)
      for (int paper = ink + 1; paper <= 8 * bright + 7; ++paper) pairs[n++] = {ink, paper};
  return pairs;
}
inline constexpr std::array<Pair, kCandidates> kCandidatePairs = MakeCandidatePairs();

// The candidate an attribute below 128 names, or -1.
constexpr int CandidateIndex(uint8_t attr) {
  const Pair p = PairFromAttr(attr);
  for (int j = 0; j < kCandidates; ++j)
    if (kCandidatePairs[j].ink == p.ink && kCandidatePairs[j].paper == p.paper) return j;
  return -1;
}

// A cell's pixel values in the order its costs are summed: 8 (MultiColor),
// 16 or 32 (its 8x2 and 8x4 cells) or 64 (Normal Screen).
struct CellPixels {
  int count = 0;
  // Only the first `count` entries are set; the cell is rebuilt for every
  // search, so the rest is left uninitialised rather than cleared each time.
  std::array<double, 64> b, g, r;

  void add(double pb, double pg, double pr) {
    b[count] = pb;
    g[count] = pg;
    r[count] = pr;
    ++count;
  }
};

// The cell's cost for the pair: the running sum of its pixels' costs, which
// may stop once it reaches `stopAt` (all terms are non-negative).
double CellCost(const CellPixels& cell, const PairLevels& levels, double stopAt);

// The filtered search's estimate of every candidate's cell cost, in plain
// double and in any order of operations: every step is a rounded
// subtraction, an absolute value, or a product, sum or minimum of
// non-negative values, so the estimate and the exact cost both lie within a
// relative 1e-13 of the true real cost (values in the subnormal range aside).
// `cell.count` is 8, 16, 32 or 64.
void EstimateCosts(const CellPixels& cell, std::array<double, kCandidates>& estimate);

// The attribute of the chosen pair. `headStart`: the carried pair's cost is
// multiplied by it before the candidates compete (MultiColor's Top Priority).
// `levels` is the scratch for the pair under test and ends holding the
// chosen pair's levels.
uint8_t ChoosePair(const CellPixels& cell, uint8_t carriedAttr, std::optional<double> headStart, PairSearch method,
                   PairLevels& levels);

}  // namespace tavlin
