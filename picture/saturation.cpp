#include "picture/saturation.h"

#include <algorithm>

#include "picture/pixel_map.h"

namespace tavlin {

SaturationMap::SaturationMap(int32_t amount) {
  amount = std::clamp(amount, -255, 255);
  // An arithmetic shift: the quotient rounds toward minus infinity.
  for (int32_t v = 0; v < 256; ++v) scale_[size_t(v)] = ((v + 1) * amount) >> 8;
  for (int32_t s = 0; s < 766; ++s) grey_[size_t(s)] = (s / 3 + 1) - scale_[size_t(s / 3)];
}

void ApplySaturation(PixelBuffer& buffer, int32_t amount) { MapPixels(buffer, SaturationMap(amount)); }

}  // namespace tavlin
