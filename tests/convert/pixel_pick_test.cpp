#include "convert/pixel_pick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "convert/pair_cost.h"
#include "convert/planes.h"

namespace tavlin {
namespace {

// Ink 8 (bright black), paper 9 (bright blue).
PairLevels BlackAndBlue() {
  PairLevels levels;
  levels.set(8, 9);
  return levels;
}

PixelPick Pick(double b, double g, double r) {
  const PairLevels l = BlackAndBlue();
  return PickPixel(b, g, r, l.b, l.g, l.r);
}

TEST(PixelPick, BlueWeightScalesTheLevel) {
  // Ink distance 100, paper distance |127 - 100| = 27.
  const PixelPick p = Pick(100, 0, 0);
  EXPECT_EQ(p.index, 1);
  EXPECT_EQ(double(p.error.b), 100.0 - 254);
  EXPECT_EQ(double(p.error.g), 0.0);
}

TEST(PixelPick, TieGoesToPaper) {
  EXPECT_EQ(Pick(63.5, 0, 0).index, 1);
  EXPECT_EQ(Pick(63.25, 0, 0).index, 0);
}

TEST(PixelPick, ValuesAbove255CountAs255BelowZeroAsTheyAre) {
  const PixelPick high = Pick(300, 0, 0);
  EXPECT_EQ(high.index, 1);
  EXPECT_EQ(double(high.error.b), 1.0);  // 255 - 254, not 300 - 254

  const PixelPick low = Pick(-20, 0, -20);
  EXPECT_EQ(low.index, 0);
  EXPECT_EQ(double(low.error.b), -20.0);
  EXPECT_EQ(double(low.error.r), -20.0);
}

TEST(PixelPick, BitsEnterFromTheRight) {
  uint8_t byte = 0xFF;
  for (const int pick : {0, 1, 0, 1, 0, 1, 0, 1}) byte = ShiftInBit(byte, pick);
  EXPECT_EQ(byte, 0xAA);
}

TEST(PairCost, FiveLevelsOfThePair) {
  PairLevels levels;
  levels.set(0, 7);  // black and white, not bright
  // Grey 128 matches the paper level exactly.
  EXPECT_EQ(PairPixelCost(128, 128, 128, levels), 0.0);
  // Grey 64 is the half mix (64); 32 is the quarter mix (0 + 64) / 2.
  EXPECT_EQ(PairPixelCost(64, 64, 64, levels), 0.0);
  EXPECT_EQ(PairPixelCost(32, 32, 32, levels), 0.0);
  EXPECT_EQ(PairPixelCost(96, 96, 96, levels), 0.0);
  // Nearest is 96: 0.5 * 4 + 1.5 * 4 + 1.0 * 4.
  EXPECT_EQ(PairPixelCost(100, 100, 100, levels), 12.0);
  // Values outside 0..255 are taken as they are.
  EXPECT_EQ(PairPixelCost(300, 128, 128, levels), 0.5 * (300 - 128));
}

TEST(PairCost, AttributesReadAndWrittenAsPairs) {
  EXPECT_EQ(PairFromAttr(kStartAttr).ink, 8);
  EXPECT_EQ(PairFromAttr(kStartAttr).paper, 15);
  EXPECT_EQ(AttrFromPair(8, 15), kStartAttr);
  EXPECT_EQ(AttrFromPair(0, 7), 56);
  EXPECT_EQ(AttrFromPair(8, 9), 72);
  EXPECT_EQ(PairFromAttr(72).ink, 8);
  EXPECT_EQ(PairFromAttr(72).paper, 9);
}

TEST(PairCost, RunningSumRoundsOnceFromExtended) {
  // 1 + 2^-53 + 2^-105 rounds up in plain double, but to 1 + 2^-53 in
  // extended and then, a tie, to even: 1.
  const double term = std::ldexp(1.0, -53) + std::ldexp(1.0, -105);
  volatile double plain = 1.0;
  plain = plain + term;
  EXPECT_EQ(plain, 1.0 + std::ldexp(1.0, -52));
  EXPECT_EQ(AddTerm(1.0, term), 1.0);
}

// Values where evaluating in plain double would round differently: each
// result is rounded to double once, from extended.
TEST(PairCost, DistanceRoundsOnceFromExtended) {
  const double b = -0x1.f871a111b8a1p+2, g = 0x1.80a5a0d91131ep+7, r = 0x1.629703f4c1ddap+7;
  EXPECT_EQ(LevelDistance(b, g, r, 127, 63, 190), 0x1.122199ea8f67ep+8);  // plain double: ...67dp+8
}

TEST(ErrorSpread, ShareRoundsOnceFromExtended) {
  double cell = 0x1.4212f6ec491ebp+7;
  AddShare(cell, extended(0x1.eea0deb248c74p+4) - 254, 3.0 / 8);
  EXPECT_EQ(cell, 0x1.358502b949101p+6);  // plain double: ...491p+6
}

}  // namespace
}  // namespace tavlin
