#pragma once
// Saturation: each channel moved towards or past the pixel's grey.
#include <array>
#include <cstdint>

#include "picture/pixel_buffer.h"

namespace tavlin {

// A colour map for MapPixels. With m the mean of the pixel's three channels and
// F[v] = floor((v + 1) * amount / 256), every channel c becomes
// (m + 1) - F[m] + F[c], limited to 0..255. 255 keeps the colour (each channel
// one higher), 0 gives the grey m + 1, negative amounts push each channel to the
// far side of the grey. The amount is limited to -255..255.
class SaturationMap {
 public:
  explicit SaturationMap(int32_t amount);
  void operator()(uint8_t& b, uint8_t& g, uint8_t& r) const {
    const int32_t base = grey_[size_t(b + g + r)];
    b = Limit(base + scale_[b]);
    g = Limit(base + scale_[g]);
    r = Limit(base + scale_[r]);
  }

 private:
  static uint8_t Limit(int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

  std::array<int32_t, 256> scale_;  // F
  std::array<int32_t, 766> grey_;   // by the sum s of the three channels: (s div 3 + 1) - F[s div 3]
};

void ApplySaturation(PixelBuffer& buffer, int32_t amount);

}  // namespace tavlin
