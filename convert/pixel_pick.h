#pragma once
// Deciding one pixel among the colours of its cell's settled pair: ink or
// paper (Normal Screen, MultiColor), or one of the pair's four combinations
// (GigaScreen, Double MultiColor).
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "convert/colour_distance.h"
#include "base/extended.h"
#include "screen/colour.h"

namespace tavlin {

// A pixel's colour error, one value per channel; each share of it is formed
// from these in extended precision.
struct PixelError {
  extended b, g, r;
};

struct PixelPick {
  int index;  // the colour picked: 0 ink, 1 paper; or the combination
  PixelError error;
  ColorRef colour;  // the picked levels, as the preview shows them
};

// The colours a pixel may take: bit k for colour k (or combination k).
using ColourSet = unsigned;
inline constexpr ColourSet kAnyColour = 0xF;

// Normal Screen and MultiColor: the one colour of a kept pixel, ink where its bit is set.
constexpr ColourSet KeptColour(bool ink) { return ink ? 1 : 2; }

// GigaScreen and Double MultiColor: the combinations that show ink (or, with
// `ink` false, paper) on screen `frame` (0 or 1); see PickCombination.
constexpr ColourSet CombinationsShowing(int frame, bool ink) {
  ColourSet set = 0;
  for (int k = 0; k < 4; ++k)
    if ((k >> frame & 1) == (ink ? 0 : 1)) set |= 1u << k;
  return set;
}

// 0 when the first is smaller, else 1: a tie gives 1.
inline int MinIndex2(double first, double second) { return first < second ? 0 : 1; }

// 1 if e0 >= e1, else 0; then 2 or 3 only when strictly smaller than the
// value so far. The tie rules decide output bytes.
inline int MinIndex4(double e0, double e1, double e2, double e3) {
  int k = e0 >= e1 ? 1 : 0;
  double best = k ? e1 : e0;
  if (e2 < best) {
    k = 2;
    best = e2;
  }
  if (e3 < best) k = 3;
  return k;
}

// `levelB/G/R` hold the levels of the `Count` colours (2 or 4). Plane values
// above 255 count as 255, here and in the error; values below 0 are used as
// they are. Colour 1 wins unless colour 0 is strictly closer; a later colour
// only when strictly closer than both. Only the colours in `allowed` are
// weighed (a kept pixel's); the error is the picked colour's all the same.
template <int Count, class Difference>
PixelPick PickLevel(double b, double g, double r, const std::array<uint8_t, 4>& levelB,
                    const std::array<uint8_t, 4>& levelG, const std::array<uint8_t, 4>& levelR,
                    ColourSet allowed = kAnyColour) {
  static_assert(Count == 2 || Count == 4);
  b = std::min(b, 255.0);
  g = std::min(g, 255.0);
  r = std::min(r, 255.0);
  // A colour left out is farther than any other: the tie rules then pick among the rest.
  auto distance = [&](size_t k) {
    return allowed >> k & 1 ? PickDistance<Difference>(b, g, r, levelB[k], levelG[k], levelR[k])
                            : std::numeric_limits<double>::infinity();
  };
  int k;
  if constexpr (Count == 2)
    k = MinIndex2(distance(0), distance(1));
  else
    k = MinIndex4(distance(0), distance(1), distance(2), distance(3));
  const size_t i = size_t(k);
  return {k,
          {extended(b) - extended(levelB[i]), extended(g) - extended(levelG[i]), extended(r) - extended(levelR[i])},
          ColorRef::fromRgb(levelR[i], levelG[i], levelB[i])};
}

// Normal Screen and MultiColor: index 0 ink, 1 paper.
inline PixelPick PickPixel(double b, double g, double r, const std::array<uint8_t, 4>& levelB,
                           const std::array<uint8_t, 4>& levelG, const std::array<uint8_t, 4>& levelR,
                           ColourSet allowed = kAnyColour) {
  return PickLevel<2, AbsoluteDifference>(b, g, r, levelB, levelG, levelR, allowed);
}

// The pixel's bit enters its column's byte from the right: 1 for ink, 0 for paper.
inline uint8_t ShiftInBit(uint8_t byte, int pick) { return uint8_t(byte * 2 + 1 - pick); }

// GigaScreen and Double MultiColor: decides a pixel among the four
// combinations of the pair whose levels are `levelB/G/R` and shifts its bits
// into the two screens' bytes: combination k shows ink on screen 1 when k is
// 0 or 2, on screen 2 when k is 0 or 1.
template <class Metric>
PixelPick PickCombination(double b, double g, double r, const std::array<uint8_t, 4>& levelB,
                          const std::array<uint8_t, 4>& levelG, const std::array<uint8_t, 4>& levelR, uint8_t& bits1,
                          uint8_t& bits2, ColourSet allowed = kAnyColour) {
  const PixelPick p = PickLevel<4, typename Metric::Difference>(b, g, r, levelB, levelG, levelR, allowed);
  bits1 = ShiftInBit(bits1, p.index & 1);
  bits2 = ShiftInBit(bits2, p.index >> 1);
  return p;
}

}  // namespace tavlin
