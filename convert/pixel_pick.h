#pragma once
// Deciding one pixel between the ink and the paper of its settled pair, for
// the Normal Screen and MultiColor converters.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "convert/extended.h"
#include "convert/minimum.h"
#include "screen/colour.h"

namespace tavlin {

// A pixel's colour error, one value per channel; each share of it is formed
// from these in extended precision.
struct PixelError {
  extended b, g, r;
};

struct PixelPick {
  int index;  // 0 ink, 1 paper
  PixelError error;
  ColorRef colour;  // the picked levels, as the preview shows them
};

// `levelB/G/R` hold index 0 ink and index 1 paper. Plane values above 255 count
// as 255, here and in the error; values below 0 are used as they are. The blue
// weight scales the level, not the difference, unlike the pair cost.
inline PixelPick PickPixel(double b, double g, double r, const std::array<uint8_t, 4>& levelB,
                           const std::array<uint8_t, 4>& levelG, const std::array<uint8_t, 4>& levelR) {
  b = std::min(b, 255.0);
  g = std::min(g, 255.0);
  r = std::min(r, 255.0);
  auto distance = [&](int k) {
    return double(std::fabs(0.5L * extended(levelB[k]) - extended(b)) +
                  1.5L * std::fabs(extended(levelG[k]) - extended(g)) +
                  std::fabs(extended(levelR[k]) - extended(r)));
  };
  const double ink = distance(0);
  const double paper = distance(1);
  const int k = MinIndex2(ink, paper);
  return {k,
          {extended(b) - extended(levelB[k]), extended(g) - extended(levelG[k]), extended(r) - extended(levelR[k])},
          ColorRef::fromRgb(levelR[k], levelG[k], levelB[k])};
}

// The pixel's bit enters its column's byte from the right: 1 for ink, 0 for paper.
inline uint8_t ShiftInBit(uint8_t byte, int pick) { return uint8_t(byte * 2 + 1 - pick); }

}  // namespace tavlin
