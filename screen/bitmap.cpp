#include "screen/bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace tavlin {

Bitmap::Bitmap(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("Bitmap: negative size");
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * size_t(height), kWhite.value);
}

void Bitmap::fill(ColorRef c) { std::fill(pixels_.begin(), pixels_.end(), c.value & 0xFFFFFF); }

void Bitmap::draw(const Bitmap& source, int x, int y) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + source.width_), y1 = std::min(height_, y + source.height_);
  for (int ty = y0; ty < y1; ++ty)
    std::copy_n(&source.pixels_[source.index(x0 - x, ty - y)], x1 - x0, &pixels_[index(x0, ty)]);
}

Bitmap Enlarged(const Bitmap& source, int factor) {
  if (factor < 1) throw std::invalid_argument("Enlarged: factor below 1");
  Bitmap out(source.width() * factor, source.height() * factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, source.pixel(x / factor, y / factor));
  return out;
}

}  // namespace tavlin
