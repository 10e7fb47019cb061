#pragma once
// Two colour orders meet in this program: bitmaps take a colour value with red
// in the low byte, pixel buffers one with blue in the low byte. Each has its own
// type so the two cannot be mixed up silently.
#include <cstdint>

namespace tavlin {

// Bitmap colour value: blue * 65536 + green * 256 + red.
struct ColorRef {
  uint32_t value = 0;

  static constexpr ColorRef fromRgb(uint8_t r, uint8_t g, uint8_t b) {
    return ColorRef{uint32_t(b) << 16 | uint32_t(g) << 8 | r};
  }
  constexpr uint8_t red() const { return uint8_t(value); }
  constexpr uint8_t green() const { return uint8_t(value >> 8); }
  constexpr uint8_t blue() const { return uint8_t(value >> 16); }
  friend constexpr bool operator==(ColorRef, ColorRef) = default;
};

inline constexpr ColorRef kBlack = ColorRef{0};
inline constexpr ColorRef kWhite = ColorRef{0xFFFFFF};

// Pixel buffer colour value: red * 65536 + green * 256 + blue (the byte order
// of a 24-bit pixel in memory). Bits 24-31 are ignored on writing.
struct PixelColour {
  uint32_t value = 0;

  static constexpr PixelColour fromRgb(uint8_t r, uint8_t g, uint8_t b) {
    return PixelColour{uint32_t(r) << 16 | uint32_t(g) << 8 | b};
  }
  constexpr uint8_t red() const { return uint8_t(value >> 16); }
  constexpr uint8_t green() const { return uint8_t(value >> 8); }
  constexpr uint8_t blue() const { return uint8_t(value); }
  friend constexpr bool operator==(PixelColour, PixelColour) = default;
};

}  // namespace tavlin
