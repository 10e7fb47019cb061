#include "convert/pair_search.h"

#include <algorithm>
#include <limits>

namespace tavlin {

namespace {

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// The estimate's error bounds: |exact - estimate| <= kMargin * estimate +
// kFloor. The margin is far wider than the estimate's and the exact cost's
// combined error, yet narrow enough that only true near-ties are costed
// exactly; the floor covers subnormal values, where relative error bounds do
// not hold.
constexpr double kMargin = 1e-9;
constexpr double kFloor = 1e-290;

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

// The carried pair's cost, scaled by its head start: the cost to beat.
double CostToBeat(const CellPixels& cell, Pair carried, std::optional<double> headStart, PairLevels& levels) {
  levels.set(carried.ink, carried.paper);
  return CostWithHeadStart(CellCost(cell, levels, kNoLimit), headStart);
}

int LiteralChoice(const CellPixels& cell, Pair carried, std::optional<double> headStart, PairLevels& levels) {
  std::array<bool, kCandidates> all;
  all.fill(true);
  return ScanCandidates(cell, all, CostToBeat(cell, carried, headStart, levels), false, levels);
}

// The literal scan's choice, costing exactly only what may decide it. The
// scan picks the first candidate of the lowest exact cost if that cost is
// below the carried pair's, else the carried pair. Within the estimate's
// error bounds, a candidate can be that first one only if its estimate lies
// within the bounds of the lowest estimate (a contender); and the carried
// pair is kept for sure, beaten for sure, or costed exactly.
int FilteredChoice(const CellPixels& cell, uint8_t carriedAttr, std::optional<double> headStart, PairLevels& levels) {
  const Pair carried = PairFromAttr(carriedAttr);
  const int self = carriedAttr < 128 ? kCandidateIndex[carriedAttr] : -1;
  if (self < 0) return LiteralChoice(cell, carried, headStart, levels);

  std::array<double, kCandidates> estimate;
  EstimateCosts(cell, estimate);
  // The carried pair's own candidate costs exactly the carried cost, which is
  // at least the cost to beat when the head start is at most 1.
  const bool selfCanWin = headStart && *headStart > 1;
  double lowest = kNoLimit;
  for (int j = 0; j < kCandidates; ++j)
    if (j != self || selfCanWin) lowest = std::min(lowest, estimate[j]);

  const double carriedEstimate = headStart ? estimate[self] * *headStart : estimate[self];
  if (lowest > carriedEstimate * (1 + kMargin) + kFloor) return -1;

  const double limit = lowest * (1 + kMargin) + kFloor;
  std::array<bool, kCandidates> contender;
  for (int j = 0; j < kCandidates; ++j) contender[j] = estimate[j] <= limit && (j != self || selfCanWin);
  const bool beaten = limit < carriedEstimate * (1 - kMargin) - kFloor;
  return ScanCandidates(cell, contender, beaten ? kNoLimit : CostToBeat(cell, carried, headStart, levels), true,
                        levels);
}

}  // namespace

double CellCost(const CellPixels& cell, const PairLevels& levels, double stopAt) {
  return SumCosts(
      cell.count, [&](int i) { return PairPixelCost(cell.b[size_t(i)], cell.g[size_t(i)], cell.r[size_t(i)], levels); },
      stopAt);
}

uint8_t ChoosePair(const CellPixels& cell, uint8_t carriedAttr, std::optional<double> headStart, PairSearch method,
                   PairLevels& levels) {
  const Pair carried = PairFromAttr(carriedAttr);
  const int chosen = method == PairSearch::Filtered ? FilteredChoice(cell, carriedAttr, headStart, levels)
                                                    : LiteralChoice(cell, carried, headStart, levels);
  const Pair p = chosen < 0 ? carried : kCandidatePairs[size_t(chosen)];
  levels.set(p.ink, p.paper);
  return chosen < 0 ? carriedAttr : AttrFromPair(p.ink, p.paper);
}

}  // namespace tavlin
