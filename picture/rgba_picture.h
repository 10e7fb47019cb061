#pragma once
// Pictures with transparency are shown drawn on a white bitmap: the colour
// arithmetic every reader with an alpha channel uses, and what the bitmap and
// Targa readers decode into first (one 0xAABBGGRR value a pixel, rows from
// the top).
#include <cstdint>
#include <vector>

#include "screen/bitmap.h"
#include "screen/colour.h"

namespace tavlin {

// A colour of `alpha` coverage (0 transparent .. 255 opaque) drawn on white.
constexpr uint8_t OverWhite(uint8_t value, uint8_t alpha) {
  return uint8_t((value * alpha + 255 * (255 - alpha) + 127) / 255);
}
constexpr ColorRef OverWhite(uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) {
  return ColorRef::fromRgb(OverWhite(r, alpha), OverWhite(g, alpha), OverWhite(b, alpha));
}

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
