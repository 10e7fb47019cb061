#include "screen/display_palette.h"

#include <vector>

#include "base/no_case.h"
#include "screen/palette.h"

namespace tavlin {

namespace {

// Colour bits: 1 blue, 2 red, 4 green; 8 bright.
std::array<ColorRef, 16> Levels(uint8_t normal, uint8_t bright) {
  std::array<ColorRef, 16> colours;
  for (int i = 0; i < 16; ++i) {
    const uint8_t on = (i & 8) ? bright : normal;
    colours[size_t(i)] = ColorRef::fromRgb((i & 2) ? on : 0, (i & 4) ? on : 0, (i & 1) ? on : 0);
  }
  return colours;
}

std::array<ColorRef, 16> TavlinColours() {
  std::array<ColorRef, 16> colours;
  for (int i = 0; i < 16; ++i) colours[size_t(i)] = OneScreenColour(i);
  return colours;
}

constexpr ColorRef Hex(uint32_t rrggbb) {
  return ColorRef::fromRgb(uint8_t(rrggbb >> 16), uint8_t(rrggbb >> 8), uint8_t(rrggbb));
}

const std::vector<DisplayPalette>& Palettes() {
  static const std::vector<DisplayPalette> palettes = {
      {"tavlin", "Tavlin's own previews: 0x00, 0x80 normal, 0xFE bright", TavlinColours()},
      {"fuse", "the Fuse emulator (ZEsarUX uses the same): 0x00, 0xC0 normal, 0xFF bright", Levels(0xC0, 0xFF)},
      {"mame", "MAME's Spectrum driver: 0x00, 0xBF normal, 0xFF bright", Levels(0xBF, 0xFF)},
      {"zesarux-old", "early versions of the ZEsarUX emulator: 0x00, 0xCD normal, 0xFF bright", Levels(0xCD, 0xFF)},
      {"zesarux-real",
       "ZEsarUX's real 16K/48K colours, after Richard Atkinson's calculations (tinted, black not quite black)",
       {Hex(0x060800), Hex(0x0D13A7), Hex(0xBD0707), Hex(0xC312AF), Hex(0x07BA0C), Hex(0x0DC6B4), Hex(0xBCB914),
        Hex(0xC2C4BC), Hex(0x060800), Hex(0x161CB0), Hex(0xCE1818), Hex(0xDC2CC8), Hex(0x28DC2D), Hex(0x36EFDE),
        Hex(0xEEEB46), Hex(0xFDFFF7)}},
  };
  return palettes;
}

}  // namespace

std::span<const DisplayPalette> BuiltInPalettes() { return Palettes(); }

const DisplayPalette& TavlinPalette() { return Palettes().front(); }

const DisplayPalette* FindBuiltInPalette(std::string_view name) {
  for (const DisplayPalette& p : Palettes())
    if (EqualNoCase(p.name, name)) return &p;
  return nullptr;
}

}  // namespace tavlin
