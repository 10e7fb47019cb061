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

// Oklab's two matrices: linear sRGB to the cone responses (before the cube
// root), and the roots to L, a, b.
inline constexpr double kOklabCones[3][3] = {{0.4122214708, 0.5363325363, 0.0514459929},
                                             {0.2119034982, 0.6806995451, 0.1073969566},
                                             {0.0883024619, 0.2817188376, 0.6299787005}};
inline constexpr double kOklabLab[3][3] = {{0.2104542553, 0.7936177850, -0.0040720468},
                                           {1.9779984951, -2.4285922050, 0.4505937099},
                                           {0.0259040371, 0.7827717662, -0.8086757660}};

// Oklab of linear sRGB with the cube root given (CubeRoot, or a faster stand-in
// for it); components outside 0..1 are clamped first.
template <typename CubeRootOf>
Lab OklabWith(const Linear& c, CubeRootOf cubeRoot) {
  const auto clamp = [](double v) { return v < 0 ? 0.0 : v > 1 ? 1.0 : v; };
  const double r = clamp(c.r), g = clamp(c.g), b = clamp(c.b);
  const auto& m = kOklabCones;
  const auto& n = kOklabLab;
  const double l = cubeRoot(m[0][0] * r + m[0][1] * g + m[0][2] * b);
  const double mm = cubeRoot(m[1][0] * r + m[1][1] * g + m[1][2] * b);
  const double s = cubeRoot(m[2][0] * r + m[2][1] * g + m[2][2] * b);
  return {n[0][0] * l + n[0][1] * mm + n[0][2] * s, n[1][0] * l + n[1][1] * mm + n[1][2] * s,
          n[2][0] * l + n[2][1] * mm + n[2][2] * s};
}

// CIELAB (D65 white) of CIE XYZ over the white's, with the cube root given.
template <typename CubeRootOf>
Lab CieLabOfXyz(double x, double y, double z, CubeRootOf cubeRoot) {
  constexpr double kEdge = 216.0 / 24389.0, kSlope = 24389.0 / 27.0 / 116.0;
  const auto f = [&cubeRoot](double t) { return t > kEdge ? cubeRoot(t) : kSlope * t + 16.0 / 116.0; };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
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
