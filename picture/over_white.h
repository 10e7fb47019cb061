#pragma once
// Pictures with transparency are shown drawn on a white bitmap.
#include <cstdint>

#include "screen/colour.h"

namespace tavlin {

// A colour of `alpha` coverage (0 transparent .. 255 opaque) drawn on white.
constexpr uint8_t OverWhite(uint8_t value, uint8_t alpha) {
  return uint8_t((value * alpha + 255 * (255 - alpha) + 127) / 255);
}

constexpr ColorRef OverWhite(uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) {
  return ColorRef::fromRgb(OverWhite(r, alpha), OverWhite(g, alpha), OverWhite(b, alpha));
}

}  // namespace tavlin
