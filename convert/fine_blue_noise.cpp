#include "convert/fine_blue_noise.h"

#include <array>
#include <cstddef>

namespace tavlin {

namespace {

constexpr int kSide = kBlueNoiseSide;
constexpr int kPixels = kSide * kSide;
// The energy filter: a Gaussian of sigma 1.5 on the torus, exp(-r^2 / 4.5)
// as powers of its value at r^2 = 1 (written out, so no library's exp decides
// a rank), cut where it falls below 2e-5.
constexpr double kStep = 0.8007374029168081;  // exp(-1 / 4.5)
constexpr int kRadius = 7;

using Filter = std::array<double, (2 * kRadius + 1) * (2 * kRadius + 1)>;

Filter MakeFilter() {
  Filter f{};
  for (int dy = -kRadius; dy <= kRadius; ++dy)
    for (int dx = -kRadius; dx <= kRadius; ++dx) {
      double v = 1;
      for (int i = 0; i < dx * dx + dy * dy; ++i) v *= kStep;
      f[size_t((dy + kRadius) * (2 * kRadius + 1) + dx + kRadius)] = v;
    }
  return f;
}

// The pattern's ones and the energy each pixel gets from them.
class Pattern {
 public:
  Pattern() : filter_(MakeFilter()) {}

  bool one(int i) const { return on_[size_t(i)] != 0; }

  void set(int i, bool on) {
    on_[size_t(i)] = on ? 1 : 0;
    const double sign = on ? 1 : -1;
    const int x0 = i % kSide, y0 = i / kSide;
    for (int dy = -kRadius; dy <= kRadius; ++dy)
      for (int dx = -kRadius; dx <= kRadius; ++dx) {
        const int x = (x0 + dx + kSide) % kSide, y = (y0 + dy + kSide) % kSide;
        energy_[size_t(y * kSide + x)] += sign * filter_[size_t((dy + kRadius) * (2 * kRadius + 1) + dx + kRadius)];
      }
  }

  // The one with the most energy (the tightest cluster), or the zero with the
  // least (the largest void); the first such pixel among equals.
  int tightestCluster() const { return extreme(true); }
  int largestVoid() const { return extreme(false); }

 private:
  int extreme(bool ones) const {
    int best = -1;
    for (int i = 0; i < kPixels; ++i) {
      if (one(i) != ones) continue;
      if (best < 0 || (ones ? energy_[size_t(i)] > energy_[size_t(best)] : energy_[size_t(i)] < energy_[size_t(best)]))
        best = i;
    }
    return best;
  }

  Filter filter_;
  std::array<uint8_t, kPixels> on_{};
  std::array<double, kPixels> energy_{};
};

std::vector<uint16_t> Generate() {
  // A start of one pixel in ten, placed by a fixed linear congruential sequence.
  Pattern p;
  constexpr int kStart = kPixels / 10;
  uint32_t seed = 1;
  for (int placed = 0; placed < kStart;) {
    seed = seed * 1664525u + 1013904223u;
    const int i = int((seed >> 8) % kPixels);
    if (p.one(i)) continue;
    p.set(i, true);
    ++placed;
  }
  // Moves the tightest cluster's pixel to the largest void until it would move back.
  for (int guard = 0; guard < kPixels; ++guard) {
    const int cluster = p.tightestCluster();
    p.set(cluster, false);
    const int hole = p.largestVoid();
    p.set(hole, true);
    if (hole == cluster) break;
  }
  std::vector<uint16_t> rank(kPixels);
  // The start's pixels ranked by taking the tightest cluster away in turn...
  Pattern start = p;
  for (int r = kStart - 1; r >= 0; --r) {
    const int cluster = start.tightestCluster();
    start.set(cluster, false);
    rank[size_t(cluster)] = uint16_t(r);
  }
  // ...and the rest by filling the largest void in turn.
  for (int r = kStart; r < kPixels; ++r) {
    const int hole = p.largestVoid();
    p.set(hole, true);
    rank[size_t(hole)] = uint16_t(r);
  }
  return rank;
}

}  // namespace

const std::vector<uint16_t>& BlueNoiseRanks() {
  static const std::vector<uint16_t> ranks = Generate();
  return ranks;
}

}  // namespace tavlin
