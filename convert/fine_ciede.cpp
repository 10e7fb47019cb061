#include "convert/fine_ciede.h"

#include <algorithm>
#include <cmath>

namespace tavlin::fine {

double CiedeDistance(const CiedeReference& r, const Lab& q) {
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
