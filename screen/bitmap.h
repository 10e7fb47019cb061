#pragma once
// A 24-bit picture with (0, 0) at the top-left: what the window shows and what
// the converters read and paint. A new bitmap is white.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/colour.h"

namespace tavlin {

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);  // white

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // (x, y) must lie inside the bitmap.
  ColorRef pixel(int x, int y) const { return ColorRef{pixels_[index(x, y)]}; }
  void setPixel(int x, int y, ColorRef c) { pixels_[index(x, y)] = c.value & 0xFFFFFF; }

  void fill(ColorRef c);
  // Copies `source` 1:1 with its top-left corner at (x, y), clipped to this bitmap.
  void draw(const Bitmap& source, int x, int y);

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  size_t index(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;  // ColorRef values, row by row from the top
};

// Each pixel becomes a `factor` x `factor` square (nearest neighbour); factor >= 1.
Bitmap Enlarged(const Bitmap& source, int factor);

}  // namespace tavlin
