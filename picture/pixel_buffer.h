#pragma once
// The pixel buffer in which bulk pixel work is done: rows stored bottom-up,
// 16, 24 or 32 bits per pixel, every row starting on a 4-byte boundary.
//
//  24 bits: bytes blue, green, red.
//  32 bits: bytes blue, green, red and a fourth byte that only fill writes.
//  16 bits: a little-endian word, blue bits 0-4, green 5-9, red 10-14, bit 15 clear.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/bitmap.h"
#include "screen/colour.h"

namespace tavlin {

class PixelBuffer {
 public:
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  uint16_t depth() const { return depth_; }
  int32_t rowBytes() const { return rowBytes_; }
  // The bytes after a row's last pixel, up to its 4-byte boundary.
  int32_t gap() const { return rowBytes_ - width_ * (depth_ / 8); }
  uint8_t* bits() { return bits_.data(); }
  const uint8_t* bits() const { return bits_.data(); }
  // Row i, counted from the bottom line of the picture.
  uint8_t* rowBits(int32_t i) { return bits_.data() + size_t(i) * size_t(rowBytes_); }
  const uint8_t* rowBits(int32_t i) const { return bits_.data() + size_t(i) * size_t(rowBytes_); }

  // All-zero pixels of this size and depth (16, 24 or 32). When size and depth
  // are already these and the buffer has pixels, nothing changes.
  void allocate(int32_t width, int32_t height, int depth);
  // A copy of the bitmap at `depth` bits (16, 24 or 32); its top line becomes the
  // top row. The same pixels as a 24-bit copy converted with convertDepth, without
  // holding both.
  void loadFromBitmap(const Bitmap& bitmap, int depth = 24);
  // Converts the pixels to `depth`, keeping the size.
  void convertDepth(int depth);
  // Copies the buffer onto `surface` with its top-left corner at (x, y), y
  // counted downward, clipped to the surface.
  void drawTo(Bitmap& surface, int32_t x, int32_t y) const;

  // Row first, counted from the bottom; both must lie inside the buffer.
  PixelColour readPixel(int32_t row, int32_t column) const;
  void writePixel(int32_t row, int32_t column, PixelColour colour);
  // 16 bits: the low word; 24 bits: the low three bytes; 32 bits: the whole value.
  void fill(uint32_t value);

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint16_t depth_ = 0;
  int32_t rowBytes_ = 0;
  std::vector<uint8_t> bits_;
};

// 5-bit channel widened to 8 bits by bit replication: 31 gives 255.
constexpr uint8_t Widen5(unsigned v) { return uint8_t(v * 8 + v / 4); }

}  // namespace tavlin
