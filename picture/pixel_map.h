#pragma once
// One pass over every pixel of a buffer with one or more colour maps, at 16,
// 24 or 32 bits. A map is called as map(blue, green, red) with the channels
// (0..255) by reference and changes them in place; several maps run one after
// the other on each pixel, giving what separate passes would give.
//
// At 24 and 32 bits the three colour bytes are mapped in place; the fourth
// byte at 32 bits is left alone. At 16 bits every possible pixel word is
// mapped once into a table and each pixel word is replaced by its entry;
// before each map the channels are widened from 5 to 8 bits by bit
// replication and after it they are cut back to value div 8. Bit 15 holds no
// channel and comes out clear, so the table needs only the 32768 words
// without it.
#include <cstdint>
#include <vector>

#include "picture/pixel_buffer.h"
#include "screen/bitmap.h"

namespace tavlin {

template <typename... Maps>
void MapPixels(PixelBuffer& buffer, const Maps&... maps) {
  const int32_t width = buffer.width();
  const int32_t gap = buffer.gap();
  uint8_t* p = buffer.bits();
  if (buffer.depth() == 16) {
    std::vector<uint16_t> words(32768);
    for (unsigned w = 0; w < 32768; ++w) {
      unsigned b5 = w & 31, g5 = (w >> 5) & 31, r5 = (w >> 10) & 31;
      const auto step = [&](const auto& map) {
        uint8_t b = Widen5(b5), g = Widen5(g5), r = Widen5(r5);
        map(b, g, r);
        b5 = b / 8u, g5 = g / 8u, r5 = r / 8u;
      };
      (step(maps), ...);
      words[w] = uint16_t(r5 << 10 | g5 << 5 | b5);
    }
    for (int32_t row = 0; row < buffer.height(); ++row, p += gap)
      for (int32_t x = 0; x < width; ++x, p += 2) {
        const uint16_t w = words[(unsigned(p[0]) | unsigned(p[1]) << 8) & 0x7FFF];
        p[0] = uint8_t(w);
        p[1] = uint8_t(w >> 8);
      }
    return;
  }
  const int bytes = buffer.depth() / 8;
  for (int32_t row = 0; row < buffer.height(); ++row, p += gap)
    for (int32_t x = 0; x < width; ++x, p += bytes) {
      uint8_t b = p[0], g = p[1], r = p[2];
      (maps(b, g, r), ...);
      p[0] = b, p[1] = g, p[2] = r;
    }
}

// The same maps on a bitmap's pixels: what a 24- or 32-bit buffer loaded from
// it and drawn back would give, without the round trip.
template <typename... Maps>
void MapPixels(Bitmap& picture, const Maps&... maps) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const ColorRef c = picture.pixel(x, y);
      uint8_t b = c.blue(), g = c.green(), r = c.red();
      (maps(b, g, r), ...);
      picture.setPixel(x, y, ColorRef::fromRgb(r, g, b));
    }
}

}  // namespace tavlin
