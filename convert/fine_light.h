#pragma once
// The fine method's arithmetic on light: sums and scalings of linear sRGB,
// Oklab through a table-driven cube root, and the distance the method sees
// between two colours.
#include <algorithm>
#include <array>
#include <cmath>

#include "convert/colour_science.h"

namespace tavlin::fine {

// cbrt(x) as (sqrt x)^(2/3) from a table: the cube root's steepness near 0 is
// tamed by the square root, so linear steps between entries stay within 1e-5.
class FastCubeRoot {
 public:
  FastCubeRoot() {
    for (int i = 0; i <= kSteps; ++i) {
      const double u = double(i) / kSteps;
      table_[size_t(i)] = CubeRoot(u * u);
    }
  }
  double operator()(double x) const {
    const double u = std::sqrt(std::clamp(x, 0.0, 1.0)) * kSteps;
    const int i = std::min(int(u), kSteps - 1);
    const double f = u - i;
    return table_[size_t(i)] + (table_[size_t(i) + 1] - table_[size_t(i)]) * f;
  }

 private:
  static constexpr int kSteps = 2048;
  std::array<double, kSteps + 1> table_;
};

inline const FastCubeRoot& Cbrt() {
  static const FastCubeRoot cbrt;
  return cbrt;
}

inline double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// ToOklab (convert/colour_science.h) through the table.
inline Lab FastOklab(const Linear& c) {
  const FastCubeRoot& cbrt = Cbrt();
  return OklabWith(c, [&cbrt](double x) { return cbrt(x); });
}

inline Linear Add(const Linear& x, const Linear& y) { return {x.r + y.r, x.g + y.g, x.b + y.b}; }
inline Linear Sub(const Linear& x, const Linear& y) { return {x.r - y.r, x.g - y.g, x.b - y.b}; }
inline Linear Scale(const Linear& x, double k) { return {x.r * k, x.g * k, x.b * k}; }
inline Linear Clamped(const Linear& x) { return {Clamp01(x.r), Clamp01(x.g), Clamp01(x.b)}; }
inline double Dot(const Linear& x, const Linear& y) { return x.r * y.r + x.g * y.g + x.b * y.b; }

// Oklab's lightness against its colour axes, as our score (CIEDE2000) weighs
// them: lightness counted in full made the screens' colours worse on our photos.
inline constexpr double kLightnessShare = 0.3;

inline double SquaredSeenDistance(const Lab& x, const Lab& y) {
  const double dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
  return kLightnessShare * dl * dl + da * da + db * db;
}

inline double Distance(const Lab& x, const Lab& y) { return std::sqrt(SquaredSeenDistance(x, y)); }

}  // namespace tavlin::fine
