#include "convert/pair_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavlin {

namespace {

constexpr int kCandidates = 56;

// Normal colours first, then bright; the ink always has the lower colour number.
constexpr std::array<Pair, kCandidates> MakeCandidates() {
  std::array<Pair, kCandidates> pairs{};
  int n = 0;
  for (int bright = 0; bright <= 1; ++bright)
    for (int ink = 8 * bright; ink <= 8 * bright + 6; ++ink)
      for (int paper = ink + 1; paper <= 8 * bright + 7; ++paper) pairs[n++] = {ink, paper};
  return pairs;
}
constexpr std::array<Pair, kCandidates> kCandidatePairs = MakeCandidates();

// Every value one channel's five levels can take, over all pairs.
constexpr std::array<int, 9> kChannelLevels = {0, 32, 63, 64, 96, 127, 128, 190, 254};
constexpr int kSlots = int(kChannelLevels.size());

constexpr uint8_t SlotOf(int level) {
  uint8_t s = 0;
  while (kChannelLevels[s] != level) ++s;
  return s;
}

// For each candidate and each of its five levels, the slot of that level in
// each channel.
struct LevelSlots {
  std::array<uint8_t, 5> b, g, r;
};

constexpr std::array<uint8_t, 5> ChannelSlots(const std::array<uint8_t, 4>& l) {
  return {SlotOf(l[0]), SlotOf(l[1]), SlotOf(l[2]), SlotOf((l[0] + l[2]) / 2), SlotOf((l[1] + l[2]) / 2)};
}

constexpr std::array<LevelSlots, kCandidates> MakeSlots() {
  std::array<LevelSlots, kCandidates> slots{};
  for (int j = 0; j < kCandidates; ++j) {
    PairLevels levels;
    levels.set(kCandidatePairs[j].ink, kCandidatePairs[j].paper);
    slots[j] = {ChannelSlots(levels.LevelB), ChannelSlots(levels.LevelG), ChannelSlots(levels.LevelR)};
  }
  return slots;
}
constexpr std::array<LevelSlots, kCandidates> kCandidateSlots = MakeSlots();

// Each candidate's cell cost in plain double, any order of summing. Every
// operation on the way is a rounded subtraction, an absolute value, or a
// product, sum or minimum of non-negative values, so this and the exact cost
// both lie within a relative 1e-13 of the true real cost.
// Four doubles at a time; the compiler maps this onto whatever vector unit
// the target has.
using Vec4 = double __attribute__((vector_size(32)));

template <int N>
[[gnu::always_inline]] inline void EstimateCosts(const CellPixels& cell, std::array<double, kCandidates>& estimate) {
  constexpr int V = N / 4;
  Vec4 tb[kSlots][V], tg[kSlots][V], tr[kSlots][V];
  for (int s = 0; s < kSlots; ++s) {
    const double level = kChannelLevels[s];
    for (int v = 0; v < V; ++v)
      for (int l = 0; l < 4; ++l) {
        tb[s][v][l] = 0.5 * std::fabs(level - cell.b[4 * v + l]);
        tg[s][v][l] = 1.5 * std::fabs(level - cell.g[4 * v + l]);
        tr[s][v][l] = std::fabs(level - cell.r[4 * v + l]);
      }
  }
  for (int j = 0; j < kCandidates; ++j) {
    const LevelSlots& s = kCandidateSlots[j];
    Vec4 sum = {0, 0, 0, 0};
    for (int v = 0; v < V; ++v) {
      Vec4 cost = tb[s.b[0]][v] + tg[s.g[0]][v] + tr[s.r[0]][v];
      for (int k = 1; k < 5; ++k) {
        const Vec4 d = tb[s.b[k]][v] + tg[s.g[k]][v] + tr[s.r[k]][v];
        cost = d < cost ? d : cost;
      }
      sum += cost;
    }
    estimate[j] = (sum[0] + sum[1]) + (sum[2] + sum[3]);
  }
}

// Built twice, and picked at load time by what the processor offers.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TAVLIN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TAVLIN_VECTOR_CLONES
#endif

TAVLIN_VECTOR_CLONES void EstimateCosts64(const CellPixels& cell, std::array<double, kCandidates>& estimate) {
  EstimateCosts<64>(cell, estimate);
}
TAVLIN_VECTOR_CLONES void EstimateCosts8(const CellPixels& cell, std::array<double, kCandidates>& estimate) {
  EstimateCosts<8>(cell, estimate);
}

// Far wider than the two costs' combined error, yet narrow enough that only
// true near-ties are costed exactly.
constexpr double kMargin = 1e-9;
// Covers subnormal values, where relative error bounds do not hold.
constexpr double kTiny = 1e-290;

}  // namespace

double CellCost(const CellPixels& cell, const PairLevels& levels, double stopAt) {
  double sum = 0;
  for (int i = 0; i < cell.count; ++i) {
    sum = AddTerm(sum, PairPixelCost(cell.b[i], cell.g[i], cell.r[i], levels));
    if (sum >= stopAt) break;
  }
  return sum;
}

namespace {

// A sequential scan: the choice changes only to a strictly cheaper candidate.
// Only `considered` candidates are costed; `best` is the cost to beat.
int ScanCandidates(const CellPixels& cell, const std::array<bool, kCandidates>& considered, double best,
                   bool stopEarly, PairLevels& levels) {
  int chosen = -1;
  for (int j = 0; j < kCandidates; ++j) {
    if (!considered[j]) continue;
    levels.set(kCandidatePairs[j].ink, kCandidatePairs[j].paper);
    const double cost = CellCost(cell, levels, stopEarly ? best : std::numeric_limits<double>::infinity());
    if (cost < best) {
      best = cost;
      chosen = j;
    }
  }
  return chosen;
}

int CandidateIndex(Pair p) {
  for (int j = 0; j < kCandidates; ++j)
    if (kCandidatePairs[j].ink == p.ink && kCandidatePairs[j].paper == p.paper) return j;
  return -1;
}

double StartCost(const CellPixels& cell, Pair start, std::optional<double> headStart, PairLevels& levels) {
  levels.set(start.ink, start.paper);
  const double cost = CellCost(cell, levels, std::numeric_limits<double>::infinity());
  return headStart ? double(extended(cost) * extended(*headStart)) : cost;
}

// The same choice as the literal scan, costing exactly only what may decide
// it. With the estimates' error bounds: a candidate is the first of the
// cheapest only if its estimate lies within the margin of the lowest; the
// start pair is beaten for sure, kept for sure, or costed exactly.
int FilteredChoice(const CellPixels& cell, Pair start, std::optional<double> headStart, PairLevels& levels) {
  std::array<double, kCandidates> estimate{};
  if (cell.count == 64)
    EstimateCosts64(cell, estimate);
  else
    EstimateCosts8(cell, estimate);

  // The start pair's own candidate costs exactly the start cost, which is at
  // least the scaled cost to beat whenever the head start is at most 1.
  const int self = CandidateIndex(start);
  if (self < 0) {
    std::array<bool, kCandidates> all;
    all.fill(true);
    return ScanCandidates(cell, all, StartCost(cell, start, headStart, levels), true, levels);
  }
  const bool selfCannotWin = !headStart || *headStart <= 1;
  double lowest = std::numeric_limits<double>::infinity();
  for (int j = 0; j < kCandidates; ++j)
    if (j != self || !selfCannotWin) lowest = std::min(lowest, estimate[j]);

  const double startEstimate = headStart ? estimate[self] * *headStart : estimate[self];
  if (lowest > startEstimate * (1 + kMargin) + kTiny) return -1;

  std::array<bool, kCandidates> contender{};
  const double limit = lowest * (1 + kMargin) + kTiny;
  for (int j = 0; j < kCandidates; ++j) contender[j] = estimate[j] <= limit && (j != self || !selfCannotWin);

  // Beaten for sure: the first of the cheapest contenders wins.
  if (limit < startEstimate * (1 - kMargin) - kTiny)
    return ScanCandidates(cell, contender, std::numeric_limits<double>::infinity(), true, levels);
  return ScanCandidates(cell, contender, StartCost(cell, start, headStart, levels), true, levels);
}

}  // namespace

uint8_t ChoosePair(const CellPixels& cell, uint8_t startAttr, std::optional<double> headStart, PairSearch method,
                   PairLevels& levels) {
  const Pair start = PairFromAttr(startAttr);
  int chosen = -1;
  if (method == PairSearch::Filtered) {
    chosen = FilteredChoice(cell, start, headStart, levels);
  } else {
    std::array<bool, kCandidates> all;
    all.fill(true);
    chosen = ScanCandidates(cell, all, StartCost(cell, start, headStart, levels), false, levels);
  }
  if (chosen < 0) {
    levels.set(start.ink, start.paper);
    return startAttr;
  }
  const Pair p = kCandidatePairs[size_t(chosen)];
  levels.set(p.ink, p.paper);
  return AttrFromPair(p.ink, p.paper);
}

}  // namespace tavlin
