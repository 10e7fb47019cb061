#pragma once
// The colour cost shared by the Normal Screen and MultiColor converters: an
// ink/paper pair shows five levels per channel (ink, paper, their half mix
// and the two quarter mixes), and a pixel costs its weighted distance to the
// nearest of the five.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "convert/colour_distance.h"
#include "base/extended.h"
#include "screen/palette.h"

namespace tavlin {

// Attribute 120: ink 8 (bright black), paper 15 (bright white).
inline constexpr uint8_t kStartAttr = 120;

struct Pair {
  int ink;
  int paper;
};

// An attribute below 128 read as colour numbers 0..15 of ink and paper.
constexpr Pair PairFromAttr(uint8_t a) { return {(a & 7) + 8 * (a >> 6), a >> 3}; }
// Ink and paper share their brightness, so bright lands in bit 6 and flash stays clear.
constexpr uint8_t AttrFromPair(int ink, int paper) { return uint8_t((ink & 7) + 8 * paper); }

// Doubled levels of the pair under test: index 0 ink, 1 paper, 2 half mix.
struct PairLevels {
  std::array<uint8_t, 4> b{}, g{}, r{};

  constexpr void set(int ink, int paper) {
    b = channel(PaletteB, ink, paper);
    g = channel(PaletteG, ink, paper);
    r = channel(PaletteR, ink, paper);
  }

 private:
  static constexpr std::array<uint8_t, 4> channel(const std::array<uint8_t, 16>& t, int ink, int paper) {
    return {uint8_t(2 * t[ink]), uint8_t(2 * t[paper]), uint8_t(t[ink] + t[paper]), 0};
  }
};

// The least of five costs.
inline double Min5(double a, double b, double c, double d, double e) { return std::min({a, b, c, d, e}); }

// The pixel's cost for the pair: its distance to the nearest of the five levels.
inline double PairPixelCost(double b, double g, double r, const PairLevels& p) {
  const auto& blue = p.b;
  const auto& green = p.g;
  const auto& red = p.r;
  auto distance = [&](int lb, int lg, int lr) { return LevelDistance<AbsoluteDifference>(b, g, r, lb, lg, lr); };
  return Min5(distance(blue[0], green[0], red[0]), distance(blue[1], green[1], red[1]), distance(blue[2], green[2], red[2]),
              distance((blue[0] + blue[2]) / 2, (green[0] + green[2]) / 2, (red[0] + red[2]) / 2),
              distance((blue[1] + blue[2]) / 2, (green[1] + green[2]) / 2, (red[1] + red[2]) / 2));
}

// A running sum rounded to double after each added term.
inline double AddTerm(double sum, double term) { return double(extended(sum) + extended(term)); }

// The cost a carried pair's rivals must beat: its own, multiplied by its head
// start when it has one (Top Priority), in extended precision and rounded once.
inline double CostWithHeadStart(double cost, std::optional<double> headStart) {
  return headStart ? double(extended(cost) * extended(*headStart)) : cost;
}

// A cell's cost: the running sum of pixelCost(i) for i = 0..count-1 in that
// order. It may stop once the sum reaches `stopAt`: no term is negative, so
// the rest can only add to it.
template <class PixelCost>
double SumCosts(int count, PixelCost pixelCost, double stopAt) {
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    sum = AddTerm(sum, pixelCost(i));
    if (sum >= stopAt) break;
  }
  return sum;
}

}  // namespace tavlin
