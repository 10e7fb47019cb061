#pragma once
// The working planes of the attribute-based converters: blue, green and red
// values of every pixel as doubles, changed by diffused error as a conversion
// runs. Rows 0..199 and columns -1..263: the margins take error spread past
// the picture's left, right and bottom edges and are never read.
#include <array>

#include "base/extended.h"
#include "screen/bitmap.h"

namespace tavlin {

struct Planes {
  static constexpr int kRows = 200;
  static constexpr int kColumns = 265;  // column x lives at index x + 1

  using Plane = std::array<std::array<double, kColumns>, kRows>;
  Plane blue{}, green{}, red{};

  double& b(int y, int x) { return blue[y][x + 1]; }
  double& g(int y, int x) { return green[y][x + 1]; }
  double& r(int y, int x) { return red[y][x + 1]; }

  // Rows 0..191, columns 0..255 from the 256x192 picture; the margins stay as they are.
  void load(const Bitmap& picture) {
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 256; ++x) {
        const ColorRef c = picture.pixel(x, y);
        b(y, x) = c.blue();
        g(y, x) = c.green();
        r(y, x) = c.red();
      }
  }
};

// One share of a pixel's error: (value - level) * share + cell, formed in
// extended precision and rounded once into the cell.
inline void AddShare(double& cell, extended error, extended share) { cell = double(error * share + cell); }

}  // namespace tavlin
