#pragma once
// Spectrum colour index 0..15 (colour 0..7, plus 8 when bright) and the half
// levels from which every preview and converter builds its colours.
#include <array>
#include <cstdint>

#include "screen/colour.h"

namespace tavlin {

inline constexpr std::array<uint8_t, 16> PaletteB = {0, 64, 0, 64, 0, 64, 0, 64, 0, 127, 0, 127, 0, 127, 0, 127};
inline constexpr std::array<uint8_t, 16> PaletteR = {0, 0, 64, 64, 0, 0, 64, 64, 0, 0, 127, 127, 0, 0, 127, 127};
inline constexpr std::array<uint8_t, 16> PaletteG = {0, 0, 0, 0, 64, 64, 64, 64, 0, 0, 0, 0, 127, 127, 127, 127};

// A screen shown alone shows twice the table value.
constexpr ColorRef OneScreenColour(int i) {
  return ColorRef::fromRgb(uint8_t(2 * PaletteR[i]), uint8_t(2 * PaletteG[i]), uint8_t(2 * PaletteB[i]));
}

// Two screens shown in turn show the sum of their table values.
constexpr ColorRef TwoScreenColour(int i, int j) {
  return ColorRef::fromRgb(uint8_t(PaletteR[i] + PaletteR[j]), uint8_t(PaletteG[i] + PaletteG[j]),
                           uint8_t(PaletteB[i] + PaletteB[j]));
}

}  // namespace tavlin
