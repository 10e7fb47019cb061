#include "convert/gaussian_blur.h"

#include <cmath>

namespace tavlin {

namespace {

std::vector<double> Weights(double sigma, int radius) {
  std::vector<double> w(size_t(2 * radius + 1));
  for (int i = -radius; i <= radius; ++i) w[size_t(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
  return w;
}

// One pass along x (dx = 1) or y (dy = 1).
std::vector<Linear> Pass(std::span<const Linear> in, int width, int height, const std::vector<double>& w, int dx,
                         int dy) {
  const int radius = int(w.size() / 2);
  std::vector<Linear> out(in.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Linear sum;
      double total = 0;
      for (int i = -radius; i <= radius; ++i) {
        const int xx = x + i * dx, yy = y + i * dy;
        if (xx < 0 || xx >= width || yy < 0 || yy >= height) continue;
        const double k = w[size_t(i + radius)];
        const Linear& p = in[size_t(yy) * size_t(width) + size_t(xx)];
        sum = {sum.r + k * p.r, sum.g + k * p.g, sum.b + k * p.b};
        total += k;
      }
      out[size_t(y) * size_t(width) + size_t(x)] = {sum.r / total, sum.g / total, sum.b / total};
    }
  return out;
}

}  // namespace

std::vector<Linear> GaussianBlur(std::span<const Linear> pixels, int width, int height, double sigma) {
  if (!(sigma > 0)) return {pixels.begin(), pixels.end()};
  const std::vector<double> w = Weights(sigma, int(std::ceil(3 * sigma)));
  const std::vector<Linear> across = Pass(pixels, width, height, w, 1, 0);
  return Pass(across, width, height, w, 0, 1);
}

}  // namespace tavlin
