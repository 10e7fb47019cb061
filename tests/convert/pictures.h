#pragma once
// Pictures for converter tests and benchmarks.
#include <cstdint>

#include "screen/bitmap.h"

namespace tavlin {

inline Bitmap UniformPicture(ColorRef colour) {
  Bitmap picture(256, 192);
  picture.fill(colour);
  return picture;
}

// Every pixel random: the costs of many pairs lie close together, the worst
// case for ruling candidates out early.
inline Bitmap NoisePicture(uint32_t seed = 12345) {
  Bitmap picture(256, 192);
  uint32_t h = seed;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) {
      h = h * 1664525u + 1013904223u;
      picture.setPixel(x, y, ColorRef{h >> 8});
    }
  return picture;
}

// Random pixels from a few grey steps per channel: many pairs cost exactly the same.
inline Bitmap CoarseNoisePicture(uint32_t seed = 4242) {
  constexpr uint8_t kSteps[] = {0, 64, 128, 191, 255};
  Bitmap picture(256, 192);
  uint32_t h = seed;
  auto step = [&] {
    h = h * 1664525u + 1013904223u;
    return kSteps[(h >> 16) % 5];
  };
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) {
      const uint8_t r = step(), g = step(), b = step();
      picture.setPixel(x, y, ColorRef::fromRgb(r, g, b));
    }
  return picture;
}

}  // namespace tavlin
