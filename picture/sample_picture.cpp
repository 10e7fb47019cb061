#include "picture/sample_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tavlin {

namespace {

// Only + - * / and sqrt (all exactly rounded), so the picture never depends on libm.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

double Lattice(int x, int y, uint32_t seed) { return double(Hash(x, y, seed) & 0xFFFF) / 65535.0; }

double Smooth(double t) { return t * t * (3 - 2 * t); }

double ValueNoise(double x, double y, uint32_t seed) {
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const double fx = Smooth(x - ix), fy = Smooth(y - iy);
  const double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  const double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

double Fbm(double x, double y, uint32_t seed, int octaves) {
  double sum = 0, amplitude = 0.5, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * ValueNoise(x, y, seed + uint32_t(i));
    total += amplitude;
    x *= 2.03;
    y *= 2.03;
    amplitude *= 0.5;
  }
  return sum / total;
}

struct Rgb {
  double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

constexpr int kHorizon = 118;
constexpr double kSunX = 184, kSunY = 74;

Rgb Sky(double x, double y) {
  const double t = Clamp01(y / kHorizon);
  Rgb c = Mix(Rgb{30, 50, 140}, Rgb{120, 110, 190}, Clamp01(t * 1.4));
  c = Mix(c, Rgb{250, 150, 70}, Clamp01((t - 0.55) / 0.45));
  const double dx = x - kSunX, dy = (y - kSunY) * 1.1;
  const double d2 = dx * dx + dy * dy;
  c = Mix(c, Rgb{255, 230, 150}, Clamp01(900.0 / (d2 + 900.0)) * 0.8);
  if (d2 < 14.0 * 14.0) c = Mix(Rgb{255, 250, 220}, Rgb{255, 215, 110}, std::sqrt(d2) / 14.0);
  const double cloud = Fbm(x / 40.0, y / 12.0, 11, 5);
  const double amount = Clamp01((cloud - 0.52) * 3.2) * Clamp01((100 - y) / 40.0);
  const Rgb lit = Mix(Rgb{255, 200, 190}, Rgb{240, 240, 250}, Clamp01(1 - y / 90.0));
  return Mix(c, lit, amount * 0.85);
}

double MountainTop(double x) { return 62 + 40 * Fbm(x / 55.0, 3.5, 23, 6); }
double HillTop(double x) { return 100 + 18 * Fbm(x / 70.0, 7.25, 37, 5); }

Rgb Ground(double x, double y) {
  const double grass = Fbm(x / 3.0, y / 1.5, 51, 4);
  const double patches = Fbm(x / 35.0, y / 18.0, 53, 3);
  const double depth = Clamp01((y - kHorizon) / (192.0 - kHorizon));
  Rgb c = Mix(Rgb{70, 120, 50}, Rgb{150, 170, 60}, patches);
  c = Mix(c, Rgb{40, 80, 30}, Clamp01(1 - depth) * 0.5);
  c = Mix(c, Rgb{20, 40, 15}, Clamp01(grass - 0.45) * (0.5 + depth));
  const uint32_t h = Hash(int(x) / 2, int(y) / 2, 71);
  if (depth > 0.35 && (h & 63) == 0) c = (h & 64) ? Rgb{230, 40, 40} : Rgb{250, 230, 60};
  return c;
}

Rgb Scene(int px, int py) {
  const double x = px + 0.5, y = py + 0.5;
  // Tree on the left: trunk and a round crown.
  const double tx = x - 34, ty = y - 96;
  const double crown = tx * tx / 900.0 + ty * ty / 1100.0 + (Fbm(x / 6.0, y / 6.0, 91, 3) - 0.5) * 0.8;
  if (crown < 1.0) return Mix(Rgb{20, 70, 25}, Rgb{90, 150, 50}, Clamp01(Fbm(x / 4.0, y / 4.0, 93, 3) * 1.2 - (ty + 20) / 120.0));
  if (x > 29 && x < 39 && y > 110 && y < 165) return Mix(Rgb{80, 50, 25}, Rgb{120, 80, 45}, Fbm(x, y / 5.0, 95, 2));
  // House: white walls, red roof, dark window and door.
  if (x > 70 && x < 112 && y > 128 && y < 152) {
    if ((x > 78 && x < 88 && y > 134 && y < 142) || (x > 96 && x < 104 && y > 138)) return Rgb{40, 40, 70};
    return Mix(Rgb{235, 230, 215}, Rgb{200, 190, 175}, (x - 70) / 42.0);
  }
  if (y > 112 && y <= 128 && std::abs(x - 91) < (y - 112) * 1.6 + 4) return Mix(Rgb{200, 40, 30}, Rgb{140, 25, 20}, (y - 112) / 16.0);
  if (y < MountainTop(x)) return Sky(x, y);
  if (y < HillTop(x)) {
    const double haze = Clamp01((HillTop(x) - y) / 40.0);
    const Rgb rock = Mix(Rgb{90, 80, 130}, Rgb{150, 120, 160}, Fbm(x / 8.0, y / 8.0, 29, 4));
    return Mix(rock, Rgb{200, 150, 160}, haze * 0.5);
  }
  // Lake on the right, mirroring the sky with ripples.
  const double lake = 150 + 10 * Fbm(x / 40.0, 1.5, 61, 3);
  if (x > 140 && y > kHorizon + 6 && y < lake) {
    const double ripple = Fbm(x / 12.0, y * 1.5, 63, 3);
    const Rgb mirrored = Sky(x + (ripple - 0.5) * 6, 2 * kHorizon - y);
    return Mix(mirrored, Rgb{20, 40, 80}, 0.25 + 0.3 * ripple);
  }
  if (y < kHorizon) return Mix(Rgb{60, 100, 60}, Rgb{110, 110, 130}, Clamp01((kHorizon - y) / 16.0));
  return Ground(x, y);
}

}  // namespace

Bitmap SamplePicture() {
  Bitmap picture(256, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) {
      const Rgb c = Scene(x, y);
      const auto channel = [](double v) { return uint8_t(std::clamp(v + 0.5, 0.0, 255.0)); };
      picture.setPixel(x, y, ColorRef::fromRgb(channel(c.r), channel(c.g), channel(c.b)));
    }
  return picture;
}

}  // namespace tavlin
