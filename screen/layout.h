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
// Timex hi-res, as Fuse saves a hi-res .scr: the bitmaps at 0x4000 (even byte
// columns of the 512-pixel lines) and 0x6000 (odd ones), each in the screen's
// line order, then the Timex screen mode port's value, 6 | ink << 3.
inline constexpr int kTimexHiresSize = 2 * kBitmapSize + 1;        // 12289
inline constexpr int kHiresWidth = 512;
// The Timex screen mode port's value for hi-res with `ink` (0..7; paper its complement).
constexpr uint8_t TimexHiresPort(int ink) { return uint8_t(6 | (ink & 7) << 3); }
constexpr int TimexHiresInkOf(uint8_t port) { return (port >> 3) & 7; }
// MultiColor of 8x4 and 8x2 cells: the plain-order bitmap, then one row of 32
// attributes per cell row, top to bottom.
inline constexpr int kMultiColor4Size = kBitmapSize + 32 * (kScreenHeight / 4);  // 7680
inline constexpr int kMultiColor2Size = kBitmapSize + 32 * (kScreenHeight / 2);  // 9216

// Byte of pixel line y (0..191), byte column c (0..31) in the interleaved bitmap.
constexpr int ScreenOffset(int y, int c) {
  return 2048 * (y / 64) + 256 * (y % 8) + 32 * ((y / 8) % 8) + c;
}

// Offset of the attribute of character row `row` (0..23), column c in a 6912-byte screen.
constexpr int AttributeOffset(int row, int c) { return kBitmapSize + 32 * row + c; }

// Plain line order of the MultiColor layout: line y, column c.
constexpr int PlainOffset(int y, int c) { return 32 * y + c; }

// MultiColor's cells are 8x1; MultiColor 8x4 and 8x2 files keep one attribute row
// per cell row of `cellHeight` lines after the bitmap: the attribute of line y, column c.
constexpr int CellAttributeOffset(int cellHeight, int y, int c) { return kBitmapSize + 32 * (y / cellHeight) + c; }

// Attribute byte: ink bits 0-2, paper bits 3-5, bright bit 6, flash bit 7.
constexpr bool AttrBright(uint8_t a) { return (a & 0x40) != 0; }
constexpr int InkIndex(uint8_t a) { return (a & 7) + (AttrBright(a) ? 8 : 0); }
constexpr int PaperIndex(uint8_t a) { return ((a >> 3) & 7) + (AttrBright(a) ? 8 : 0); }

}  // namespace tavlin
