#pragma once
// What the bitmap and Targa readers decode into before the picture is drawn
// on white: one 0xAABBGGRR value a pixel, rows from the top.
#include <cstdint>
#include <vector>

#include "screen/bitmap.h"

namespace tavlin {

struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  RgbaPicture(int w, int h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

constexpr uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// The picture drawn on a white bitmap. A picture whose every alpha value is 0
// was written by a program that left the alpha unset; it is drawn opaque,
// since nothing of it would show otherwise.
Bitmap DrawOnWhite(const RgbaPicture& picture);

}  // namespace tavlin
