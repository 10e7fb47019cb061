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

// Oklab of linear sRGB with the cube root given (CubeRoot, or a faster stand-in
// for it); components outside 0..1 are clamped first.
template <typename CubeRootOf>
Lab OklabWith(const Linear& c, CubeRootOf cubeRoot) {
  const auto clamp = [](double v) { return v < 0 ? 0.0 : v > 1 ? 1.0 : v; };
  const double r = clamp(c.r), g = clamp(c.g), b = clamp(c.b);
  const double l = cubeRoot(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = cubeRoot(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = cubeRoot(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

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
