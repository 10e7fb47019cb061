#include "convert/colour_science.h"

#include <algorithm>
#include <cmath>

#include "screen/srgb.h"

namespace tavlin {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double Degrees(double radians) { return radians * (180.0 / kPi); }
double Radians(double degrees) { return degrees * (kPi / 180.0); }

}  // namespace

double CubeRoot(double x) {
  if (!(x > 0)) return 0;
  // x = m * 2^e with m in [0.125, 1) and e a multiple of 3: frexp and ldexp are exact.
  int e = 0;
  double m = std::frexp(x, &e);
  while (e % 3 != 0) {
    m /= 2;
    ++e;
  }
  // A quadratic start within a few per cent on [0.125, 1); Newton's steps double
  // the correct digits, so six reach full precision.
  double y = 0.4 + m * (1.05 - 0.45 * m);
  for (int i = 0; i < 6; ++i) y = y - (y * y * y - m) / (3 * y * y);
  return std::ldexp(y, e / 3);
}

const std::array<double, 256>& LinearLevels() {
  static const std::array<double, 256> levels = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) t[size_t(i)] = SrgbToLinear(uint8_t(i));
    return t;
  }();
  return levels;
}

Linear ToLinear(ColorRef colour) {
  const std::array<double, 256>& t = LinearLevels();
  return {t[colour.red()], t[colour.green()], t[colour.blue()]};
}

Lab ToOklab(const Linear& colour) { return OklabWith(colour, CubeRoot); }

Lab ToCieLab(const Linear& c) {
  const double r = Clamp01(c.r), g = Clamp01(c.g), b = Clamp01(c.b);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  return CieLabOfXyz(x, y, z, CubeRoot);
}

double Ciede2000(const Lab& p, const Lab& q) {
  const double c1 = std::sqrt(p.a * p.a + p.b * p.b), c2 = std::sqrt(q.a * q.a + q.b * q.b);
  const double cMean = (c1 + c2) / 2;
  const double c7 = std::pow(cMean, 7);
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + 6103515625.0)));  // 25^7
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double cp1 = std::sqrt(a1 * a1 + p.b * p.b), cp2 = std::sqrt(a2 * a2 + q.b * q.b);
  const auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dL = q.l - p.l, dC = cp2 - cp1;
  double dh = 0;
  if (cp1 * cp2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    else if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));
  const double lMean = (p.l + q.l) / 2, cpMean = (cp1 + cp2) / 2;
  double hMean = h1 + h2;
  if (cp1 * cp2 != 0) {
    if (std::abs(h1 - h2) <= 180) hMean /= 2;
    else hMean = hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
  const double l50 = (lMean - 50) * (lMean - 50);
  const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sC = 1 + 0.045 * cpMean;
  const double sH = 1 + 0.015 * cpMean * t;
  const double dTheta = 30 * std::exp(-((hMean - 275) / 25) * ((hMean - 275) / 25));
  const double cp7 = std::pow(cpMean, 7);
  const double rC = 2 * std::sqrt(cp7 / (cp7 + 6103515625.0));
  const double rT = -std::sin(Radians(2 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

}  // namespace tavlin
