#include "convert/two_screen_search.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "convert/colour_distance.h"
#include "convert/pair_cost.h"

namespace tavlin {

namespace {

// Each approximate distance differs from the exact one by a few units of
// float rounding (6e-8 of its value), a sum of 64 of them by at most 64
// such units: well inside kSlack. Distances too small for a normal float
// (below 1e-38) may lose all their digits, together never more than kFloor.
constexpr double kSlack = 1e-4;
constexpr double kFloor = 1e-42;

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// The least float not below x, so that a limit never drops an entry that
// the bound in doubles would keep.
float NotBelow(double x) {
  const float f = float(x);
  return double(f) < x ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

template <class Vector>
Vector Load(const float* at) {
  Vector v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

template <class Vector>
void Store(float* at, Vector v) {
  std::memcpy(at, &v, sizeof v);
}

template <class Vector>
float Total(Vector v) {
  return v[0] + v[1] + v[2] + v[3];
}

template <size_t N>
bool NoneBelow(const std::array<double, N>& costs, const std::array<double, N>& reference) {
  bool none = true;
  for (size_t i = 0; i < N; ++i) none &= !(costs[i] < reference[i]);
  return none;
}

template <size_t N>
double Sum(const std::array<double, N>& costs, double stopAt) {
  return SumCosts(int(N), [&](int i) { return costs[size_t(i)]; }, stopAt);
}

}  // namespace

template <class Metric>
FastPairSearch<Metric>::FastPairSearch()
    : catalogue_(TargetCatalogue<Metric>::Get()),
      colourCount_(catalogue_.colours.size()),
      distances_(colourCount_ * size_t(N)),
      exactSlot_(colourCount_),
      exactStamp_(colourCount_) {
  for (size_t ch = 0; ch < 3; ++ch) terms_[ch].resize(catalogue_.channelValues[ch].size() * size_t(N));
  survivors_.reserve(catalogue_.candidates.size());
  // Room for every colour, so rows never move; only pages in use are touched.
  exactRows_.reserve(colourCount_);
}

template <class Metric>
void FastPairSearch<Metric>::load(const Pixels& p) {
  constexpr int G = Metric::kGroup;
  pixels_ = &p;
  ++stamp_;
  exactUsed_ = 0;
  static constexpr std::array<double, 3> kWeights = {double(kWeightB), double(kWeightG), double(kWeightR)};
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
      const Floats d = Load<Floats>(tb + i) + Load<Floats>(tg + i) + Load<Floats>(tr + i);
      Store(&distances_[distanceAt(t, i)], d);
      Floats& n = nearest[i / kLanes];
      n = d < n ? d : n;
    }
  }
  // What the groups after each group cost at the least, whatever the pair.
  rest_[kGroups - 1] = 0;
  for (int group = kGroups - 1; group > 0; --group) {
    Floats total{};
    for (int v = 0; v < G / kLanes; ++v) total += nearest[size_t(group * G / kLanes + v)];
    rest_[size_t(group - 1)] = rest_[size_t(group)] + Total(total);
  }
  Floats first{};
  for (int v = 0; v < G / kLanes; ++v) first += nearest[size_t(v)];
  nearestTotal_ = rest_[0] + Total(first);
}

template <class Metric>
double FastPairSearch<Metric>::carriedCost(int carriedIndex) {
  carriedIndex_ = carriedIndex;
  pixelCosts(carriedIndex, reference_);
  referenceCost_ = Sum(reference_, kNoLimit);
  return referenceCost_;
}

template <class Metric>
int FastPairSearch<Metric>::choose(double carriedCost) {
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
    const double seed = Total(total);
    startLimit = std::min(startLimit, NotBelow(seed * (1 + 3 * kSlack) + 3 * kFloor));
  }
  float limit = startLimit;
  double cheapest = kNoLimit;
  survivors_.clear();
  for (const auto& candidate : catalogue_.candidates) {
    Floats total{};
    float sum = 0;
    int group = 0;
    for (; group < kGroups; ++group) {
      total += groupCost(candidate.colours, group);
      sum = Total(total);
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
    const double c = Sum(costs_, best);
    if (c < best) {
      best = c, choice = s.index;
      reference_ = costs_, referenceCost_ = c;
      if (&s != &survivors_.back() && referenceUnbeatable()) break;
    }
  }
  lastChoice_ = choice >= 0 ? choice : carriedIndex_;
  return choice;
}

template <class Metric>
typename FastPairSearch<Metric>::Floats FastPairSearch<Metric>::groupCost(const Colours& colours, int group) const {
  constexpr int G = Metric::kGroup;
  constexpr int kVectors = G / kLanes;
  const float* base = &distances_[size_t(group) * colourCount_ * G];
  std::array<Floats, kVectors> low;
  for (int v = 0; v < kVectors; ++v) low[size_t(v)] = Load<Floats>(base + colours[0] * size_t(G) + size_t(kLanes * v));
  for (size_t k = 1; k < size_t(Metric::kTargets); ++k)
    for (int v = 0; v < kVectors; ++v) {
      const Floats d = Load<Floats>(base + colours[k] * size_t(G) + size_t(kLanes * v));
      low[size_t(v)] = d < low[size_t(v)] ? d : low[size_t(v)];
    }
  Floats total = low[0];
  for (int v = 1; v < kVectors; ++v) total += low[size_t(v)];
  return total;
}

// A pixel's exact cost is its distance to the nearest of the entry's targets.
// The least of a set of doubles does not depend on the order in which they
// are compared.
template <class Metric>
void FastPairSearch<Metric>::pixelCosts(int index, Costs& costs) {
  const auto& colours = catalogue_.entryTargets[size_t(index)];
  costs = exactRow(colours[0]);
  for (size_t k = 1; k < size_t(Metric::kTargets); ++k) {
    const Costs& row = exactRow(colours[k]);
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
template <class Metric>
bool FastPairSearch<Metric>::referenceUnbeatable() const {
  if (nearestTotal_ < referenceCost_ * 0.999) return false;
  using Ints = int32_t __attribute__((vector_size(16)));
  std::array<float, N> limits;
  for (size_t i = 0; i < size_t(N); ++i) limits[i] = NotBelow((reference_[i] + kFloor) * (1 + 2 * kSlack));
  std::array<Floats, N / kLanes> threshold;
  for (size_t v = 0; v < size_t(N / kLanes); ++v) threshold[v] = Load<Floats>(&limits[v * kLanes]);
  std::array<Ints, N / kLanes> below{};
  for (size_t t = 0; t < colourCount_; ++t) {
    Ints crowded{};
    for (size_t v = 0; v < size_t(N / kLanes); ++v) {
      below[v] -= Load<Floats>(&distances_[distanceAt(t, v * kLanes)]) < threshold[v];
      crowded |= below[v] > 1;
    }
    if (crowded[0] | crowded[1] | crowded[2] | crowded[3]) return false;
  }
  return true;
}

// Only a few colours of a cell are ever costed exactly: their rows take
// slots in the order they are first needed.
template <class Metric>
const typename FastPairSearch<Metric>::Costs& FastPairSearch<Metric>::exactRow(uint16_t colour) {
  if (exactStamp_[colour] == stamp_) return exactRows_[exactSlot_[colour]];
  if (exactUsed_ == exactRows_.size()) exactRows_.emplace_back();
  Costs& row = exactRows_[exactUsed_];
  const TargetColour t = catalogue_.colours[colour];
  for (size_t i = 0; i < size_t(N); ++i) row[i] = Metric::Distance(t, pixels_->b[i], pixels_->g[i], pixels_->r[i]);
  exactSlot_[colour] = uint16_t(exactUsed_++);
  exactStamp_[colour] = stamp_;
  return row;
}

template class FastPairSearch<GigaScreenMetric>;
template class FastPairSearch<DoubleMultiColorMetric>;

}  // namespace tavlin
