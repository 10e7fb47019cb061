#pragma once
// The colour science the fine conversion and the score share: light from 8-bit
// levels, Oklab (the fine method's working distance) and CIELAB with CIEDE2000
// (the score's). Every function is plain double arithmetic in a fixed order,
// with the cube root done here rather than by the C library, so results are the
// same bit for bit on every CPU.
#include <array>
#include <cstdint>

#include "screen/colour.h"

namespace tavlin {

struct Linear {
  double r = 0, g = 0, b = 0;
};

struct Lab {
  double l = 0, a = 0, b = 0;
};

// The cube root of x >= 0 (0 for x <= 0), to within a unit in the last place.
double CubeRoot(double x);

// 0.0 .. 1.0 for the 256 levels, from the sRGB transfer of screen/srgb.h.
const std::array<double, 256>& LinearLevels();
Linear ToLinear(ColorRef colour);

// Oklab of linear sRGB; components outside 0..1 are clamped first.
Lab ToOklab(const Linear& colour);
// CIELAB (D65 white) of linear sRGB, clamped as ToOklab.
Lab ToCieLab(const Linear& colour);

// The CIEDE2000 colour difference with kL = kC = kH = 1.
double Ciede2000(const Lab& first, const Lab& second);

inline double SquaredDistance(const Lab& x, const Lab& y) {
  const double dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
  return dl * dl + da * da + db * db;
}

}  // namespace tavlin
