#pragma once
// The fast pair search of the two-screen converters. It picks exactly the
// entry that costing every table entry one by one would pick, with far less
// work:
//
// - An entry whose set of target colours equals an earlier entry's costs
//   exactly the same in every cell; it can never be strictly cheaper, so it is
//   left out (TargetCatalogue).
// - Every entry is first costed approximately in plain double arithmetic from
//   each pixel's distance to each distinct target colour, computed once per
//   cell and looked up. The approximate cost A and the exact cost C of an entry
//   (extended intermediates, rounded at every store, summed in the cell's
//   order) are sums of the same non-negative terms, each within a few units of
//   rounding of the other, so |C - A| <= kSlack * A holds with a wide margin.
//   An entry can only be chosen if it can beat the carried cost and can be the
//   cheapest of all; entries whose bound shows that they cannot are dropped,
//   early when their partial sum already shows it.
// - The few that remain are costed exactly by the converter, in table order,
//   under the converter's own rule: replace only when strictly cheaper.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "convert/pair_levels.h"
#include "convert/pair_table.h"

namespace tavlin {

// The distinct target colours of a converter that costs each pixel against K
// targets per pair, and the table entries that bring a new set of targets.
template <int K>
struct TargetCatalogue {
  struct Candidate {
    int index;                          // into PairTable()
    std::array<uint16_t, K> colours;    // into `colours`
  };
  std::vector<TargetColour> colours;
  std::array<std::vector<uint8_t>, 3> channelValues;  // distinct blue, green, red levels
  std::vector<std::array<uint8_t, 3>> channelIndex;   // per colour: its place in channelValues
  std::vector<Candidate> candidates;                  // table order
};

template <int K, class TargetsOf>
TargetCatalogue<K> BuildCatalogue(TargetsOf targetsOf) {
  TargetCatalogue<K> catalogue;
  std::map<uint32_t, uint16_t> colourIds;
  auto colourId = [&](TargetColour t) {
    const uint32_t key = uint32_t(t.b) << 16 | uint32_t(t.g) << 8 | t.r;
    auto [it, added] = colourIds.try_emplace(key, uint16_t(catalogue.colours.size()));
    if (added) catalogue.colours.push_back(t);
    return it->second;
  };
  std::map<std::vector<uint16_t>, int> sets;
  const auto& table = PairTable();
  for (int index = 0; index < kPairTableSize; ++index) {
    const std::array<TargetColour, K> targets = targetsOf(LevelsOf(table[size_t(index)]));
    typename TargetCatalogue<K>::Candidate candidate{index, {}};
    for (int k = 0; k < K; ++k) candidate.colours[size_t(k)] = colourId(targets[size_t(k)]);
    std::vector<uint16_t> set(candidate.colours.begin(), candidate.colours.end());
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    if (sets.try_emplace(set, index).second) catalogue.candidates.push_back(candidate);
  }
  for (const TargetColour& t : catalogue.colours) {
    const std::array<uint8_t, 3> levels = {t.b, t.g, t.r};
    std::array<uint8_t, 3> place{};
    for (size_t ch = 0; ch < 3; ++ch) {
      auto& values = catalogue.channelValues[ch];
      auto it = std::find(values.begin(), values.end(), levels[ch]);
      place[ch] = uint8_t(it - values.begin());
      if (it == values.end()) values.push_back(levels[ch]);
    }
    catalogue.channelIndex.push_back(place);
  }
  return catalogue;
}

// The weighted per-channel terms of the two cell distances.
struct SquaredTerm {
  static double term(double weight, double level, double value) {
    const double d = level - value;
    return weight * (d * d);
  }
};
struct AbsoluteTerm {
  static double term(double weight, double level, double value) { return weight * std::fabs(level - value); }
};

// One search workspace per thread. N pixels per cell, summed in groups of G
// between the checks that drop an entry early.
template <int K, int N, int G, class Term>
class FastPairSearch {
  static_assert(N % G == 0);

 public:
  struct Pixels {
    std::array<double, N> b, g, r;  // in the order the cell cost sums them
  };

  explicit FastPairSearch(const TargetCatalogue<K>& catalogue)
      : catalogue_(catalogue), distances_(catalogue.colours.size()) {
    for (size_t ch = 0; ch < 3; ++ch) terms_[ch].resize(catalogue.channelValues[ch].size());
    survivors_.reserve(catalogue.candidates.size());
  }

  // The table index of the entry the one-by-one search picks, starting from
  // `carriedCost`; -1 when the carried pair stays. exactCost(index, best) is
  // the converter's own cost of an entry, which may stop once it exceeds best.
  template <class ExactCost>
  int search(const Pixels& pixels, double carriedCost, ExactCost exactCost) {
    loadDistances(pixels);
    double cheapest = std::numeric_limits<double>::infinity();
    survivors_.clear();
    for (const auto& candidate : catalogue_.candidates) {
      double sum = 0;
      bool dropped = false;
      for (int start = 0; start < N && !dropped; start += G) {
        sum += groupCost(candidate, start);
        dropped = CannotWin(sum, carriedCost, cheapest);
      }
      if (dropped) continue;
      survivors_.push_back({candidate.index, sum});
      cheapest = std::min(cheapest, sum);
    }
    int choice = -1;
    double best = carriedCost;
    for (const Survivor& s : survivors_) {
      if (CannotWin(s.cost, carriedCost, cheapest)) continue;
      const double cost = exactCost(s.index, best);
      if (cost < best) best = cost, choice = s.index;
    }
    return choice;
  }

 private:
  // The bound leaves a wide margin over the rounding differences, which stay
  // below 1e-13 of the cost for 64 pixels.
  static constexpr double kSlack = 1e-10;

  struct Survivor {
    int index;
    double cost;
  };

  // True when an entry whose approximate cost is at least `partial` cannot be
  // strictly cheaper than the carried cost or cannot be the cheapest entry.
  static bool CannotWin(double partial, double carriedCost, double cheapest) {
    const double low = partial * (1 - kSlack);
    return low >= carriedCost || low > cheapest * (1 + kSlack);
  }

  void loadDistances(const Pixels& p) {
    static constexpr std::array<double, 3> kWeights = {0.5, 1.5, 1.0};
    const std::array<const std::array<double, N>*, 3> values = {&p.b, &p.g, &p.r};
    for (size_t ch = 0; ch < 3; ++ch)
      for (size_t v = 0; v < terms_[ch].size(); ++v) {
        const double level = catalogue_.channelValues[ch][v];
        for (int i = 0; i < N; ++i) terms_[ch][v][size_t(i)] = Term::term(kWeights[ch], level, (*values[ch])[size_t(i)]);
      }
    for (size_t t = 0; t < distances_.size(); ++t) {
      const auto& place = catalogue_.channelIndex[t];
      const auto& tb = terms_[0][place[0]];
      const auto& tg = terms_[1][place[1]];
      const auto& tr = terms_[2][place[2]];
      auto& d = distances_[t];
      for (int i = 0; i < N; ++i) d[size_t(i)] = (tb[size_t(i)] + tg[size_t(i)]) + tr[size_t(i)];
    }
  }

  double groupCost(const typename TargetCatalogue<K>::Candidate& candidate, int start) const {
    std::array<double, G> low;
    const auto& first = distances_[candidate.colours[0]];
    for (int i = 0; i < G; ++i) low[size_t(i)] = first[size_t(start + i)];
    for (int k = 1; k < K; ++k) {
      const auto& d = distances_[candidate.colours[size_t(k)]];
      for (int i = 0; i < G; ++i) low[size_t(i)] = std::min(low[size_t(i)], d[size_t(start + i)]);
    }
    double sum = 0;
    for (int i = 0; i < G; ++i) sum += low[size_t(i)];
    return sum;
  }

  const TargetCatalogue<K>& catalogue_;
  std::array<std::vector<std::array<double, N>>, 3> terms_;
  std::vector<std::array<double, N>> distances_;
  std::vector<Survivor> survivors_;
};

}  // namespace tavlin
