/*
 * Checks the colour conversions, the CIEDE2000 difference, the cube root and the Gaussian blur
 * against published figures, the standard library or values that follow from the mathematics.
 * Tolerances are used where rounding is expected, and exact equality where the result must come
 * out exact, as with zero, clamped or cut-off values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "convert/colour_science.h"
#include "convert/gaussian_blur.h"

namespace tavlin {
namespace {

// Two colours and the difference expected between them, given to four decimals.
struct Pair {
  Lab first, second;
  double difference;
};

// Sharma, Wu and Dalal's published CIEDE2000 test data (2005): the pairs that
// test the hue rotation, the hue averaging across 0 degrees and the weights.
constexpr Pair kSharmaPairs[] = {
    {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
    {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
    {{50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
    {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
    {{50, -1.1848, -84.8006}, {50, 0, -82.7485}, 1.0000},
    {{50, -0.9009, -85.5211}, {50, 0, -82.7485}, 1.0000},
    {{50, 0, 0}, {50, -1, 2}, 2.3669},
    {{50, -1, 2}, {50, 0, 0}, 2.3669},
    {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
    {{50, 2.49, -0.001}, {50, -2.49, 0.0010}, 7.1792},
    {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
    {{50, 2.49, -0.001}, {50, -2.49, 0.0012}, 7.2195},
    {{50, -0.001, 2.49}, {50, 0.0009, -2.49}, 4.8045},
    {{50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
    {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
    {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
    {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
    {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
    {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
    {{50, 2.5, 0}, {50, 3.2972, 0}, 1.0000},
    {{50, 2.5, 0}, {50, 1.8634, 0.5757}, 1.0000},
    {{50, 2.5, 0}, {50, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
};

// The difference must not depend on the order of the colours, so each pair is tried both ways. The
// tolerance is half a unit of the fourth decimal: 2.0425 admits 2.04245 to 2.04255.
TEST(Ciede2000, GivesSharmaWuDalalsDifferencesBothWays) {
  for (const Pair& p : kSharmaPairs) {
    EXPECT_NEAR(Ciede2000(p.first, p.second), p.difference, 0.00005) << p.first.l << " " << p.first.a << " " << p.first.b;
    EXPECT_NEAR(Ciede2000(p.second, p.first), p.difference, 0.00005);
  }
  EXPECT_EQ(Ciede2000({40, 10, -20}, {40, 10, -20}), 0);
}

TEST(CubeRoot, IsWithinAnUlpOverTheRangeItServes) {
  for (const double x : {1e-12, 0.0031308, 0.125, 0.2, 0.5, 0.999999, 1.0, 1.7, 27.0}) {
    const double y = CubeRoot(x);
    // nextafter towards 2 * y gives the next double above y, so the tolerance is twice the spacing
    // of doubles there and grows with y. For y = 1 it is 2 * 2^-52.
    EXPECT_NEAR(y, std::cbrt(x), 2 * std::nextafter(y, 2 * y) - 2 * y) << x;
  }
  EXPECT_EQ(CubeRoot(0), 0);
  // Negative input gives 0 and not the real root -1, unlike std::cbrt.
  EXPECT_EQ(CubeRoot(-1), 0);
  EXPECT_EQ(CubeRoot(8), 2);
}

// White must have full lightness, 1 in Oklab and 100 in CIELAB, and both colour axes near zero;
// black must give a lightness of exactly 0.
TEST(ColourSpaces, PutWhiteBlackAndGreyWhereTheyBelong) {
  const Lab white = ToOklab({1, 1, 1}), black = ToOklab({0, 0, 0});
  EXPECT_NEAR(white.l, 1, 1e-4);
  EXPECT_NEAR(white.a, 0, 1e-4);
  EXPECT_NEAR(white.b, 0, 1e-4);
  EXPECT_EQ(black.l, 0);
  const Lab labWhite = ToCieLab({1, 1, 1});
  EXPECT_NEAR(labWhite.l, 100, 1e-3);
  EXPECT_NEAR(labWhite.a, 0, 1e-2);
  EXPECT_NEAR(labWhite.b, 0, 1e-2);
  // sRGB 128 is 21.6% of the light, L* 53.6.
  const Linear grey = ToLinear(ColorRef::fromRgb(128, 128, 128));
  EXPECT_NEAR(grey.g, 0.2158605, 1e-6);
  EXPECT_NEAR(ToCieLab(grey).l, 53.585, 1e-2);
  // Out-of-range light is clamped, not extrapolated.
  EXPECT_EQ(ToOklab({2, -1, 1.5}).l, ToOklab({1, 0, 1}).l);
}

TEST(GaussianBlur, KeepsTheMeanAndFlatAreasAndSpreadsAPoint) {
  // On a 9 by 7 picture with a reach of 3 pixels many pixels lie near an edge, where part of the
  // weights falls outside. A flat area keeps its value there only if the remaining weights are
  // scaled back to a sum of 1.
  std::vector<Linear> pixels(9 * 7, Linear{0.5, 0.5, 0.5});
  const std::vector<Linear> flat = GaussianBlur(pixels, 9, 7, 1.0);
  for (const Linear& p : flat) EXPECT_NEAR(p.r, 0.5, 1e-12);
  // A point far enough from the edges that no weight is renormalised.
  std::vector<Linear> point(15 * 15);
  // Row 7, column 7 of 15 by 15 is index 112, with 7 pixels to each edge against a reach of 3.
  const size_t centre = 7 * 15 + 7;
  point[centre] = {1, 1, 1};
  const std::vector<Linear> spread = GaussianBlur(point, 15, 15, 1.0);
  double sum = 0;
  for (const Linear& p : spread) sum += p.g;
  // The light of the point is spread but not lost, so all 225 results add up to the original 1.
  EXPECT_NEAR(sum, 1, 1e-12);
  // About 0.159. The tolerance is wider here because weights sampled at whole pixels and cut off
  // differ slightly from the continuous curve.
  EXPECT_NEAR(spread[centre].g, 1 / (2 * 3.14159265358979), 0.001);  // the peak of a unit Gaussian
  // In a ratio the common scale of the weights cancels out, so this one can be tested tightly: one
  // pixel at sigma 1 gives exp(-0.5), about 0.607.
  EXPECT_NEAR(spread[centre + 1].g / spread[centre].g, std::exp(-0.5), 1e-12);
  EXPECT_EQ(spread[centre + 4].g, 0);  // cut at 3 sigma
  // A sigma of 0 means no blur, so the point keeps its full value.
  EXPECT_EQ(GaussianBlur(point, 15, 15, 0)[centre].g, 1);
}

}  // namespace
}  // namespace tavlin
