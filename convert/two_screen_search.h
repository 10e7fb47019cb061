#pragma once
// The fast pair search of the two-screen converters. It picks exactly the
// entry that costing every table entry one by one picks, with far less work:
//
// - An entry whose set of target colours equals an earlier entry's costs
//   exactly the same in every cell; it can never be strictly cheaper, so it is
//   left out (TargetCatalogue).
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
//   strictly cheaper.
//
// A Metric describes the converter:
//   kTargets, kPixels, kGroup   targets per pair, pixels per cell, pixels
//                               summed between two checks of the bound
//   Targets(levels)             the pair's target colours
//   Term(weight, level, value)  one channel of the approximate distance
//   Distance(target, b, g, r)   the exact distance of a target to a pixel
// and a pixel's exact cost is its distance to the nearest target (SumPixelCosts).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "convert/pair_table.h"
#include "convert/two_screen_pair.h"

namespace tavlin {

// The distinct target colours of a converter and the table entries that
// bring a new set of them.
template <class Metric>
struct TargetCatalogue {
  static constexpr int K = Metric::kTargets;
  using Colours = std::array<uint16_t, K>;  // into `colours`
  struct Candidate {
    int index;  // into PairTable()
    Colours colours;
  };

  TargetCatalogue() {
    std::map<uint32_t, uint16_t> ids;
    std::map<std::vector<uint16_t>, int> sets;
    for (const PairEntry& entry : PairTable()) {
      const auto targets = Metric::Targets(TwoScreenLevels(entry));
      Colours entryColours{};
      for (size_t k = 0; k < size_t(K); ++k) {
        const TargetColour t = targets[k];
        const auto [it, added] =
            ids.try_emplace(uint32_t(t.b) << 16 | uint32_t(t.g) << 8 | t.r, uint16_t(colours.size()));
        if (added) colours.push_back(t);
        entryColours[k] = it->second;
      }
      std::vector<uint16_t> set(entryColours.begin(), entryColours.end());
      std::sort(set.begin(), set.end());
      set.erase(std::unique(set.begin(), set.end()), set.end());
      const int index = int(entryTargets.size());
      if (sets.try_emplace(set, index).second) candidates.push_back({index, entryColours});
      entryTargets.push_back(entryColours);
    }
    for (const TargetColour& t : colours) {
      const std::array<uint8_t, 3> levels = {t.b, t.g, t.r};
      std::array<uint8_t, 3> place{};
      for (size_t ch = 0; ch < 3; ++ch) {
        auto& values = channelValues[ch];
        const auto it = std::find(values.begin(), values.end(), levels[ch]);
        place[ch] = uint8_t(it - values.begin());
        if (it == values.end()) values.push_back(levels[ch]);
      }
      channelIndex.push_back(place);
    }
  }

  std::vector<TargetColour> colours;
  std::vector<Colours> entryTargets;                  // per table entry
  std::vector<Candidate> candidates;                  // table order
  std::array<std::vector<uint8_t>, 3> channelValues;  // distinct blue, green, red levels
  std::vector<std::array<uint8_t, 3>> channelIndex;   // per colour: its place in channelValues
};

// One workspace per thread. For each cell: load(), carriedCost(), choose().
template <class Metric>
class FastPairSearch {
  static constexpr int K = Metric::kTargets;
  static constexpr int N = Metric::kPixels;
  static constexpr int G = Metric::kGroup;
  static constexpr int kLanes = 4;
  static constexpr int kGroups = N / G;
  static_assert(G % kLanes == 0 && N % G == 0);

 public:
  struct Pixels {
    std::array<double, N> b, g, r;  // in the order the cell cost sums them
  };

  FastPairSearch()
      : catalogue_(Catalogue()),
        colourCount_(catalogue_.colours.size()),
        distances_(colourCount_ * size_t(N)),
        exactSlot_(colourCount_),
        exactStamp_(colourCount_) {
    for (size_t ch = 0; ch < 3; ++ch) terms_[ch].resize(catalogue_.channelValues[ch].size() * size_t(N));
    survivors_.reserve(catalogue_.candidates.size());
    // Room for every colour, so rows never move; only pages in use are touched.
    exactRows_.reserve(colourCount_);
  }

  void load(const Pixels& p) {
    pixels_ = &p;
    ++stamp_;
    exactUsed_ = 0;
    static constexpr std::array<double, 3> kWeights = {0.5, 1.5, 1.0};
    const std::array<const std::array<double, N>*, 3> values = {&p.b, &p.g, &p.r};
    for (size_t ch = 0; ch < 3; ++ch)
      for (size_t v = 0; v < catalogue_.channelValues[ch].size(); ++v) {
        const double level = catalogue_.channelValues[ch][v];
        for (size_t i = 0; i < size_t(N); ++i)
          terms_[ch][v * N + i] = float(Metric::Term(kWeights[ch], level, (*values[ch])[i]));
      }
    std::array<Floats, N / kLanes> nearest;
    nearest.fill(Floats{} + std::numeric_limits<float>::infinity());
    for (size_t t = 0; t < colourCount_; ++t) {
      const auto& place = catalogue_.channelIndex[t];
      const float* tb = &terms_[0][place[0] * size_t(N)];
      const float* tg = &terms_[1][place[1] * size_t(N)];
      const float* tr = &terms_[2][place[2] * size_t(N)];
      for (size_t i = 0; i < size_t(N); i += kLanes) {
        const Floats d = Load(tb + i) + Load(tg + i) + Load(tr + i);
        Store(&distances_[DistanceAt(t, i)], d);
        Floats& n = nearest[i / kLanes];
        n = d < n ? d : n;
      }
    }
    // What the groups after each group cost at the least, whatever the pair.
    rest_[kGroups - 1] = 0;
    for (int group = kGroups - 1; group > 0; --group) {
      Floats total{};
      for (int v = 0; v < G / kLanes; ++v) total += nearest[size_t(group * G / kLanes + v)];
      rest_[size_t(group - 1)] = rest_[size_t(group)] + (total[0] + total[1] + total[2] + total[3]);
    }
    Floats first{};
    for (int v = 0; v < G / kLanes; ++v) first += nearest[size_t(v)];
    nearestTotal_ = rest_[0] + (first[0] + first[1] + first[2] + first[3]);
  }

  // The exact cost of the carried pair, table entry `carriedIndex`, in the
  // loaded cell. choose() starts from it.
  double carriedCost(int carriedIndex) {
    carriedIndex_ = carriedIndex;
    pixelCosts(carriedIndex, reference_);
    referenceCost_ = SumPixelCosts<N>([&](size_t i) { return reference_[i]; }, std::numeric_limits<double>::infinity());
    return referenceCost_;
  }

  // The table index of the entry the one-by-one search picks in the loaded
  // cell when it starts from `carriedCost` (the carried pair's cost or less);
  // -1 when the carried pair stays.
  int choose(double carriedCost) {
    if (referenceCost_ >= carriedCost && referenceUnbeatable()) {
      lastChoice_ = carriedIndex_;
      return -1;
    }
    // Entries are scanned in table order, so every entry behind `cheapest`
    // has a lower index and an entry must be strictly cheaper to matter.
    float startLimit = NotBelow((carriedCost + kFloor) * (1 + 2 * kSlack));
    // This workspace's last choice was most often made for a neighbouring
    // cell, and it is often nearly as good here: whatever is clearly dearer
    // than it cannot be the cheapest, so it bounds the scan from the start.
    if (lastChoice_ >= 0) {
      Floats total{};
      const auto& colours = catalogue_.entryTargets[size_t(lastChoice_)];
      for (int group = 0; group < kGroups; ++group) total += groupCost(colours, group);
      const double seed = total[0] + total[1] + total[2] + total[3];
      startLimit = std::min(startLimit, NotBelow(seed * (1 + 3 * kSlack) + 3 * kFloor));
    }
    float limit = startLimit;
    double cheapest = std::numeric_limits<double>::infinity();
    survivors_.clear();
    for (const auto& candidate : catalogue_.candidates) {
      Floats total{};
      float sum = 0;
      int group = 0;
      for (; group < kGroups; ++group) {
        total += groupCost(candidate.colours, group);
        sum = total[0] + total[1] + total[2] + total[3];
        if (sum + rest_[size_t(group)] >= limit) break;
      }
      if (group < kGroups) continue;
      survivors_.push_back({candidate.index, sum});
      if (sum < cheapest) {
        cheapest = sum;
        limit = std::min(startLimit, NotBelow(cheapest * (1 + 3 * kSlack) + 3 * kFloor));
      }
    }
    int choice = -1;
    double best = carriedCost;
    for (const Survivor& s : survivors_) {
      // Now `cheapest` may stand behind the entry too, where a tie is not enough.
      const double low = s.cost * (1 - kSlack) - kFloor;
      if (low >= carriedCost || low > cheapest * (1 + kSlack) + kFloor) continue;
      pixelCosts(s.index, costs_);
      // No pixel cheaper than with the reference, a pair of cost >= best:
      // rounding each step keeps the sum monotone, so this one cannot be
      // strictly cheaper. Entries that tie exactly end here.
      if (referenceCost_ >= best && NoneBelow(costs_, reference_)) continue;
      const double c = SumPixelCosts<N>([&](size_t i) { return costs_[i]; }, best);
      if (c < best) {
        best = c, choice = s.index;
        reference_ = costs_, referenceCost_ = c;
        if (&s != &survivors_.back() && referenceUnbeatable()) break;
      }
    }
    lastChoice_ = choice >= 0 ? choice : carriedIndex_;
    return choice;
  }

 private:
  static const TargetCatalogue<Metric>& Catalogue() {
    static const TargetCatalogue<Metric> catalogue;
    return catalogue;
  }

  // Each approximate distance differs from the exact one by a few units of
  // float rounding (6e-8 of its value), a sum of 64 of them by at most 64
  // such units: well inside kSlack. Distances too small for a normal float
  // (below 1e-38) may lose all their digits, together never more than kFloor.
  static constexpr double kSlack = 1e-4;
  static constexpr double kFloor = 1e-42;

  // The least float not below x, so that a limit never drops an entry that
  // the bound in doubles would keep.
  static float NotBelow(double x) {
    const float f = float(x);
    return double(f) < x ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
  }

  using Floats = float __attribute__((vector_size(16)));

  struct Survivor {
    int index;
    float cost;
  };

  // Group-major, so that the first group of every colour, which every entry
  // reads, lies together.
  size_t DistanceAt(size_t colour, size_t pixel) const { return (pixel / G * colourCount_ + colour) * G + pixel % G; }

  static Floats Load(const float* at) {
    Floats v;
    std::memcpy(&v, at, sizeof v);
    return v;
  }
  static void Store(float* at, Floats v) { std::memcpy(at, &v, sizeof v); }

  // Lane-wise sums of the group's pixel costs.
  Floats groupCost(const typename TargetCatalogue<Metric>::Colours& colours, int group) const {
    constexpr int kVectors = G / kLanes;
    const float* base = &distances_[size_t(group) * colourCount_ * G];
    std::array<Floats, kVectors> low;
    for (int v = 0; v < kVectors; ++v) low[size_t(v)] = Load(base + colours[0] * size_t(G) + size_t(kLanes * v));
    for (size_t k = 1; k < size_t(K); ++k)
      for (int v = 0; v < kVectors; ++v) {
        const Floats d = Load(base + colours[k] * size_t(G) + size_t(kLanes * v));
        low[size_t(v)] = d < low[size_t(v)] ? d : low[size_t(v)];
      }
    Floats total = low[0];
    for (int v = 1; v < kVectors; ++v) total += low[size_t(v)];
    return total;
  }

  // Each pixel's exact cost with table entry `index`: its distance to the
  // nearest of the entry's targets. The least of a set of doubles does not
  // depend on the order in which they are compared.
  void pixelCosts(int index, std::array<double, N>& costs) {
    const auto& colours = catalogue_.entryTargets[size_t(index)];
    costs = exactRow(colours[0]);
    for (size_t k = 1; k < size_t(K); ++k) {
      const auto& row = exactRow(colours[k]);
      for (size_t i = 0; i < size_t(N); ++i) costs[i] = std::min(costs[i], row[i]);
    }
  }

  // True when no colour at all comes closer to any pixel than the reference
  // pair does, so that no entry has a cheaper pixel and none can be strictly
  // cheaper: common where the picture is flat. A colour is surely no closer
  // where its approximate distance reaches the threshold, so a pixel passes
  // when only the reference's own nearest colour lies below it. Cheaply
  // passed over when the nearest colours of all pixels together are clearly
  // closer than the reference.
  bool referenceUnbeatable() const {
    if (nearestTotal_ < referenceCost_ * 0.999) return false;
    using Ints = int32_t __attribute__((vector_size(16)));
    std::array<float, N> limits;
    for (size_t i = 0; i < size_t(N); ++i) limits[i] = NotBelow((reference_[i] + kFloor) * (1 + 2 * kSlack));
    std::array<Floats, N / kLanes> threshold;
    for (size_t v = 0; v < size_t(N / kLanes); ++v) threshold[v] = Load(&limits[v * kLanes]);
    std::array<Ints, N / kLanes> below{};
    for (size_t t = 0; t < colourCount_; ++t) {
      Ints crowded{};
      for (size_t v = 0; v < size_t(N / kLanes); ++v) {
        below[v] -= Load(&distances_[DistanceAt(t, v * kLanes)]) < threshold[v];
        crowded |= below[v] > 1;
      }
      if (crowded[0] | crowded[1] | crowded[2] | crowded[3]) return false;
    }
    return true;
  }

  static bool NoneBelow(const std::array<double, N>& costs, const std::array<double, N>& reference) {
    bool none = true;
    for (size_t i = 0; i < size_t(N); ++i) none &= !(costs[i] < reference[i]);
    return none;
  }

  // Only a few colours of a cell are ever costed exactly: their rows take
  // slots in the order they are first needed.
  const std::array<double, N>& exactRow(uint16_t colour) {
    if (exactStamp_[colour] == stamp_) return exactRows_[exactSlot_[colour]];
    if (exactUsed_ == exactRows_.size()) exactRows_.emplace_back();
    auto& row = exactRows_[exactUsed_];
    const TargetColour t = catalogue_.colours[colour];
    for (size_t i = 0; i < size_t(N); ++i) row[i] = Metric::Distance(t, pixels_->b[i], pixels_->g[i], pixels_->r[i]);
    exactSlot_[colour] = uint16_t(exactUsed_++);
    exactStamp_[colour] = stamp_;
    return row;
  }

  const TargetCatalogue<Metric>& catalogue_;
  const size_t colourCount_;
  const Pixels* pixels_ = nullptr;
  std::array<std::vector<float>, 3> terms_;  // per channel level and pixel
  std::vector<float> distances_;
  std::vector<std::array<double, N>> exactRows_;
  size_t exactUsed_ = 0;
  std::vector<uint16_t> exactSlot_;
  std::vector<uint32_t> exactStamp_;  // the cell each colour's slot was filled for
  uint32_t stamp_ = 0;
  int lastChoice_ = -1;
  int carriedIndex_ = -1;
  std::array<double, N> reference_{}, costs_{};  // pixel costs of the best so far and of the entry at hand
  double referenceCost_ = 0;
  float nearestTotal_ = 0;  // the approximate distances of all pixels to their nearest colours
  std::array<float, kGroups> rest_{};
  std::vector<Survivor> survivors_;
};

}  // namespace tavlin
