#pragma once
// ZX Spectrum screen geometry and the sizes of the files built from it.
#include <cstdint>

namespace tavlin {

inline constexpr int kScreenWidth = 256;
inline constexpr int kScreenHeight = 192;
inline constexpr int kByteColumns = 32;
inline constexpr int kCellRows = 24;

inline constexpr int kBitmapSize = 6144;      // one bit per pixel
inline constexpr int kAttributeSize = 768;    // one byte per 8x8 cell
inline constexpr int kScreenSize = 6912;      // bitmap + attributes
inline constexpr int kMultiColorSize = 12288; // plain-order bitmap + one attribute per 8x1 cell
inline constexpr int kGigaScreenSize = 2 * kScreenSize;            // 13824
inline constexpr int kDoubleMultiColorSize = 2 * kMultiColorSize;  // 24576
inline constexpr int kThreeColorSize = 3 * kBitmapSize;            // 18432
inline constexpr int kUlaPlusPaletteSize = 64;                     // one GRB 3:3:2 byte an entry
inline constexpr int kUlaPlusSize = kScreenSize + kUlaPlusPaletteSize;  // 6976
inline constexpr int kLayer2PaletteSize = 512;                     // 256 entries of two bytes
inline constexpr int kLayer2PixelsSize = kScreenWidth * kScreenHeight;  // 49152, one byte a pixel
inline constexpr int kLayer2Size = kLayer2PaletteSize + kLayer2PixelsSize;  // 49664

// Byte of pixel line y (0..191), byte column c (0..31) in the interleaved bitmap.
constexpr int ScreenOffset(int y, int c) {
  return 2048 * (y / 64) + 256 * (y % 8) + 32 * ((y / 8) % 8) + c;
}

// Offset of the attribute of character row `row` (0..23), column c in a 6912-byte screen.
constexpr int AttributeOffset(int row, int c) { return kBitmapSize + 32 * row + c; }

// Plain line order of the MultiColor layout: line y, column c.
constexpr int PlainOffset(int y, int c) { return 32 * y + c; }

// Attribute byte: ink bits 0-2, paper bits 3-5, bright bit 6, flash bit 7.
constexpr bool AttrBright(uint8_t a) { return (a & 0x40) != 0; }
constexpr int InkIndex(uint8_t a) { return (a & 7) + (AttrBright(a) ? 8 : 0); }
constexpr int PaperIndex(uint8_t a) { return ((a >> 3) & 7) + (AttrBright(a) ? 8 : 0); }

}  // namespace tavlin
