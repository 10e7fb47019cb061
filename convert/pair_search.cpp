#include "convert/pair_search.h"

#include <algorithm>
#include <limits>

#include "convert/candidates.h"
#include "convert/pair_estimate.h"

namespace tavlin {

namespace {

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// Far wider than the estimate's and the exact cost's combined error, yet
// narrow enough that only true near-ties are costed exactly.
constexpr double kMargin = 1e-9;
// Covers subnormal values, where relative error bounds do not hold.
constexpr double kTiny = 1e-290;

constexpr std::array<int8_t, 128> MakeCandidateIndices() {
  std::array<int8_t, 128> index{};
  for (int a = 0; a < 128; ++a) index[a] = int8_t(CandidateIndex(uint8_t(a)));
  return index;
}
constexpr std::array<int8_t, 128> kCandidateIndex = MakeCandidateIndices();

// The sequential scan: the choice changes only to a strictly cheaper
// candidate. Only `considered` candidates are costed; `best` is the cost to
// beat. Returns the chosen candidate, or -1 when none beat `best`.
int ScanCandidates(const CellPixels& cell, const std::array<bool, kCandidates>& considered, double best,
                   bool stopEarly, PairLevels& levels) {
  int chosen = -1;
  for (int j = 0; j < kCandidates; ++j) {
    if (!considered[j]) continue;
    levels.set(kCandidatePairs[j].ink, kCandidatePairs[j].paper);
    const double cost = CellCost(cell, levels, stopEarly ? best : kNoLimit);
    if (cost < best) {
      best = cost;
      chosen = j;
    }
  }
  return chosen;
}

// The start pair's cost, scaled by its head start: the cost to beat.
double StartCost(const CellPixels& cell, Pair start, std::optional<double> headStart, PairLevels& levels) {
  levels.set(start.ink, start.paper);
  const double cost = CellCost(cell, levels, kNoLimit);
  return headStart ? double(extended(cost) * extended(*headStart)) : cost;
}

int LiteralChoice(const CellPixels& cell, Pair start, std::optional<double> headStart, PairLevels& levels) {
  std::array<bool, kCandidates> all;
  all.fill(true);
  return ScanCandidates(cell, all, StartCost(cell, start, headStart, levels), false, levels);
}

// The literal scan's choice, costing exactly only what may decide it. The
// scan picks the first candidate of the lowest exact cost if that cost is
// below the start pair's, else the start pair. Within the estimate's error
// bounds, a candidate can be that first one only if its estimate lies within
// the margin of the lowest estimate; and the start pair is kept for sure,
// beaten for sure, or costed exactly.
int FilteredChoice(const CellPixels& cell, uint8_t startAttr, std::optional<double> headStart, PairLevels& levels) {
  const Pair start = PairFromAttr(startAttr);
  const int self = startAttr < 128 ? kCandidateIndex[startAttr] : -1;
  if (self < 0) return LiteralChoice(cell, start, headStart, levels);

  std::array<double, kCandidates> estimate;
  EstimateCosts(cell, estimate);
  // The start pair's own candidate costs exactly the start cost, which is at
  // least the cost to beat when the head start is at most 1.
  const bool selfCanWin = headStart && *headStart > 1;
  double lowest = kNoLimit;
  for (int j = 0; j < kCandidates; ++j)
    if (j != self || selfCanWin) lowest = std::min(lowest, estimate[j]);

  const double startEstimate = headStart ? estimate[self] * *headStart : estimate[self];
  if (lowest > startEstimate * (1 + kMargin) + kTiny) return -1;

  const double limit = lowest * (1 + kMargin) + kTiny;
  std::array<bool, kCandidates> contender;
  for (int j = 0; j < kCandidates; ++j) contender[j] = estimate[j] <= limit && (j != self || selfCanWin);
  const bool beaten = limit < startEstimate * (1 - kMargin) - kTiny;
  return ScanCandidates(cell, contender, beaten ? kNoLimit : StartCost(cell, start, headStart, levels), true,
                        levels);
}

}  // namespace

double CellCost(const CellPixels& cell, const PairLevels& levels, double stopAt) {
  return SumCosts(
      cell.count, [&](int i) { return PairPixelCost(cell.b[size_t(i)], cell.g[size_t(i)], cell.r[size_t(i)], levels); },
      stopAt);
}

uint8_t ChoosePair(const CellPixels& cell, uint8_t startAttr, std::optional<double> headStart, PairSearch method,
                   PairLevels& levels) {
  const Pair start = PairFromAttr(startAttr);
  const int chosen = method == PairSearch::Filtered ? FilteredChoice(cell, startAttr, headStart, levels)
                                                    : LiteralChoice(cell, start, headStart, levels);
  const Pair p = chosen < 0 ? start : kCandidatePairs[size_t(chosen)];
  levels.set(p.ink, p.paper);
  return chosen < 0 ? startAttr : AttrFromPair(p.ink, p.paper);
}

}  // namespace tavlin
