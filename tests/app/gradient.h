#pragma once
// A picture with something in every channel, so that every adjustment and
// every resampling step shows.
#include "screen/bitmap.h"

namespace tavlin::test {

inline Bitmap Gradient(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      b.setPixel(x, y, ColorRef::fromRgb(uint8_t(x * 255 / width), uint8_t(y * 255 / height), uint8_t((x + y) % 256)));
  return b;
}

}  // namespace tavlin::test
