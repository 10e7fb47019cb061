#pragma once
// CIEDE2000 as Normal Screen's cells are priced by it: CIELAB through the
// table's cube root, and the difference without its hue-dependent terms (the
// T factor, the blue region's rotation), so that the square root is the one
// function it needs and the bytes stay the same on every CPU. Where the two
// colours share a hue, or one is grey, it is CIEDE2000 itself.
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

double CiedeDistance(const CiedeReference& picture, const Lab& screen);

}  // namespace tavlin::fine
