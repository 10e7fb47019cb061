#include "picture/pixel_buffer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tavlin {

void PixelBuffer::allocate(int32_t width, int32_t height, int depth) {
  if (depth != 16 && depth != 24 && depth != 32)
    throw std::invalid_argument("pixel buffer: unsupported depth " + std::to_string(depth));
  if (width < 0 || height < 0) throw std::invalid_argument("pixel buffer: negative size");
  if (width == width_ && height == height_ && depth == depth_ && !bits_.empty()) return;
  width_ = width;
  height_ = height;
  depth_ = uint16_t(depth);
  rowBytes_ = int32_t((int64_t(width) * depth + 31) / 32 * 4);
  bits_.assign(size_t(rowBytes_) * size_t(height), 0);
}

void PixelBuffer::loadFromBitmap(const Bitmap& bitmap, int depth) {
  width_ = height_ = 0;
  bits_.clear();
  if (bitmap.empty()) return;
  allocate(bitmap.width(), bitmap.height(), depth);
  for (int32_t row = 0; row < height_; ++row) {
    const int y = height_ - 1 - row;
    if (depth != 24) {
      for (int32_t x = 0; x < width_; ++x) {
        const ColorRef c = bitmap.pixel(x, y);
        writePixel(row, x, PixelColour::fromRgb(c.red(), c.green(), c.blue()));
      }
      continue;
    }
    uint8_t* p = rowBits(row);
    for (int32_t x = 0; x < width_; ++x, p += 3) {
      const ColorRef c = bitmap.pixel(x, y);
      p[0] = c.blue();
      p[1] = c.green();
      p[2] = c.red();
    }
  }
}

void PixelBuffer::convertDepth(int depth) {
  if (depth == depth_) return;
  PixelBuffer converted;
  converted.allocate(width_, height_, depth);
  for (int32_t row = 0; row < height_; ++row)
    for (int32_t col = 0; col < width_; ++col) converted.writePixel(row, col, readPixel(row, col));
  *this = std::move(converted);
}

void PixelBuffer::drawTo(Bitmap& surface, int32_t x, int32_t y) const {
  const int32_t x0 = std::max(0, x), x1 = std::min(surface.width(), x + width_);
  const int32_t y0 = std::max(0, y), y1 = std::min(surface.height(), y + height_);
  for (int32_t sy = y0; sy < y1; ++sy) {
    const int32_t row = height_ - 1 - (sy - y);
    for (int32_t sx = x0; sx < x1; ++sx) {
      const PixelColour c = readPixel(row, sx - x);
      surface.setPixel(sx, sy, ColorRef::fromRgb(c.red(), c.green(), c.blue()));
    }
  }
}

PixelColour PixelBuffer::readPixel(int32_t row, int32_t column) const {
  const uint8_t* p = rowBits(row);
  if (depth_ == 16) {
    const unsigned w = unsigned(p[2 * column]) | unsigned(p[2 * column + 1]) << 8;
    return PixelColour::fromRgb(Widen5((w >> 10) & 31), Widen5((w >> 5) & 31), Widen5(w & 31));
  }
  p += size_t(column) * (depth_ / 8);
  return PixelColour::fromRgb(p[2], p[1], p[0]);
}

void PixelBuffer::writePixel(int32_t row, int32_t column, PixelColour colour) {
  uint8_t* p = rowBits(row);
  if (depth_ == 16) {
    const unsigned w = unsigned(colour.red() / 8) << 10 | unsigned(colour.green() / 8) << 5 | colour.blue() / 8;
    p[2 * column] = uint8_t(w);
    p[2 * column + 1] = uint8_t(w >> 8);
    return;
  }
  p += size_t(column) * (depth_ / 8);
  p[0] = colour.blue();
  p[1] = colour.green();
  p[2] = colour.red();
}

void PixelBuffer::fill(uint32_t value) {
  const int bytes = depth_ / 8;
  for (int32_t row = 0; row < height_; ++row) {
    uint8_t* p = rowBits(row);
    for (int32_t col = 0; col < width_; ++col)
      for (int b = 0; b < bytes; ++b) *p++ = uint8_t(value >> (8 * b));
  }
}

}  // namespace tavlin
