#pragma once
// CIEDE2000 as Normal Screen's cells are priced by it: CIELAB through the
// table's cube root, and the difference without its hue-dependent terms (the
// T factor, the blue region's rotation), so that the square root is the one
// function it needs and the bytes stay the same on every CPU. Where the two
// colours share a hue, or one is grey, it is CIEDE2000 itself.
#include <algorithm>
#include <cmath>

#include "convert/fine_light.h"

namespace tavlin::fine {

// ToCieLab through the table, the white's levels folded into the matrix.
inline Lab FastCieLab(const Linear& c) {
  const FastCubeRoot& cbrt = Cbrt();
  const Linear v = Clamped(c);
  constexpr double xn = 0.95047, zn = 1.08883;
  return CieLabOfXyz((0.4124564 / xn) * v.r + (0.3575761 / xn) * v.g + (0.1804375 / xn) * v.b,
                     0.2126729 * v.r + 0.7151522 * v.g + 0.0721750 * v.b,
                     (0.0193339 / zn) * v.r + (0.1191920 / zn) * v.g + (0.9503041 / zn) * v.b,
                     [&cbrt](double x) { return cbrt(x); });
}

// A colour of the picture with its chroma, worked out once for every colour it is compared with.
struct CiedeReference {
  Lab lab;
  double chroma = 0;
};

inline CiedeReference CiedeReferenceOf(const Lab& picture) {
  return {picture, std::sqrt(picture.a * picture.a + picture.b * picture.b)};
}

// Between a colour of the picture and one of the screen (inline: every pixel of every candidate asks).
inline double CiedeDistance(const CiedeReference& r, const Lab& q) {
  const Lab& p = r.lab;
  const double cMean = (r.chroma + std::sqrt(q.a * q.a + q.b * q.b)) / 2;
  const double c7 = cMean * cMean * cMean * cMean * cMean * cMean * cMean;
  const double g = 1.5 - 0.5 * std::sqrt(c7 / (c7 + 6103515625.0));  // 1 + G; 25^7
  const double a1 = g * p.a, a2 = g * q.a;
  const double cp1 = std::sqrt(a1 * a1 + p.b * p.b), cp2 = std::sqrt(a2 * a2 + q.b * q.b);
  const double dL = q.l - p.l, dC = cp2 - cp1, da = a2 - a1, db = q.b - p.b;
  // The hue difference is what of the a'b' difference the chroma's leaves.
  const double dH2 = std::max(0.0, da * da + db * db - dC * dC);
  // S_L = sl / root, and the three terms over one divisor.
  const double l = (p.l + q.l) / 2 - 50, c = (cp1 + cp2) / 2;
  const double root2 = 20 + l * l, sl = std::sqrt(root2) + 0.015 * l * l;
  const double sc = 1 + 0.045 * c, sh = 1 + 0.015 * c;
  const double sl2 = sl * sl, sc2 = sc * sc, sh2 = sh * sh;
  return std::sqrt((dL * dL * root2 * sc2 * sh2 + dC * dC * sl2 * sh2 + dH2 * sl2 * sc2) / (sl2 * sc2 * sh2));
}

}  // namespace tavlin::fine
