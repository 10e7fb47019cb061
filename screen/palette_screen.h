#pragma once
// The screens that carry their own palette, and how a display shows them:
// ULAplus (a Normal Screen's bitmap and attributes, then 64 GRB 3:3:2 bytes)
// and the ZX Spectrum Next's Layer 2 (512 palette bytes, then one byte a
// pixel). The converters choose the colours from the same expansions.
#include <array>
#include <cstdint>
#include <span>

#include "screen/bitmap.h"
#include "screen/screen_bytes.h"
#include "screen/screen_mode.h"

namespace tavlin {

// ULAplus and Layer 2.
bool HasOwnPalette(ScreenMode mode);

// A 3-bit channel at 8 bits, the bits repeated: 0, 36, 73, 109, 146, 182, 219, 255.
constexpr uint8_t ExpandThreeBits(int v) { return uint8_t((v << 5) | (v << 2) | (v >> 1)); }

// A ULAplus palette byte: green in bits 7-5, red 4-2, blue 1-0; the missing
// low bit of blue is the OR of the two.
ColorRef UlaPlusColour(uint8_t grb);
// The palette entry an attribute's ink (or paper) shows: the attribute's flash
// and bright bits choose one of four 16-entry palettes, ink 0-7 then paper 8-15.
int UlaPlusInkEntry(uint8_t attribute);
int UlaPlusPaperEntry(uint8_t attribute);

// A Layer 2 palette entry as 9 bits: red 8-6, green 5-3, blue 2-0.
ColorRef Layer2Colour(uint16_t rgb9);
// Entry `index` of a 512-byte palette: the first byte RRRGGGBB, the second's
// bit 0 the low bit of blue.
uint16_t Layer2Entry(std::span<const uint8_t> palette, int index);
// The Next's default Layer 2 palette: entry i is the colour RRRGGGBB = i, its
// low blue bit the OR of the two, as 512 bytes.
const std::array<uint8_t, 512>& Layer2DefaultPalette();

// A Layer 2 page's bytes are its .nxi file's: the pixels alone (49152 bytes,
// shown in the default palette) or the palette's 512 bytes then the pixels.
// The size of such a list for a file of `available` bytes.
int Layer2ListSize(int64_t available);

// The 256x192 picture of the mode's bytes (HasOwnPalette); bytes past the
// list's end read as 0.
Bitmap DecodePaletteScreen(ScreenMode mode, const ScreenBytes& bytes);

}  // namespace tavlin
