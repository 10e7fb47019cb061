#pragma once
// Fixed inputs and a stable hash for whole-output locks of decoded and rendered pictures.
#include <cstdint>

#include "screen/bitmap.h"
#include "screen/bytelist.h"

namespace tavlin::test {

// FNV-1a over the width, the height and every pixel's red, green and blue, row by row.
inline uint64_t HashBitmap(const Bitmap& b) {
  uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
  for (const int v : {b.width(), b.height()})
    for (int k = 0; k < 4; ++k) mix(uint8_t(v >> (8 * k)));
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const ColorRef c = b.pixel(x, y);
      mix(c.red());
      mix(c.green());
      mix(c.blue());
    }
  return h;
}

// `size` bytes from a fixed xorshift sequence: every attribute bit, flash included, turns up.
inline tbytelist NoiseBytes(int size, uint32_t seed) {
  tbytelist list;
  uint32_t s = seed;
  for (int i = 0; i < size; ++i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    list.AddByte(uint8_t(s >> 11));
  }
  return list;
}

}  // namespace tavlin::test
