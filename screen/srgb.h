#pragma once
// The sRGB transfer curve: 8-bit levels to linear light and back, so frames a
// monitor shows in turn can be mixed as the eye mixes them.
#include <cstdint>

namespace tavlin {

// 0.0 .. 1.0
double SrgbToLinear(uint8_t level);
// Rounded to the nearest level; values outside 0..1 are clamped.
uint8_t LinearToSrgb(double linear);

}  // namespace tavlin
