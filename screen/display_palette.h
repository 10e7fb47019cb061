#pragma once
// The colours a display gives the sixteen Spectrum colour indices: Tavlin's
// own, the level sets emulators use, or a user's palette file.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "screen/colour.h"

namespace tavlin {

struct DisplayPalette {
  std::string name;    // as --palette takes it; a palette file's path
  std::string origin;  // where the colours come from, in a line
  std::array<ColorRef, 16> colours;  // colour index 0..15

  friend bool operator==(const DisplayPalette&, const DisplayPalette&) = default;
};

// Tavlin's own first; it shows a screen alone as every preview does (0, 128, 254).
std::span<const DisplayPalette> BuiltInPalettes();
const DisplayPalette& TavlinPalette();
// Case-insensitive; nullptr when no built-in palette has the name.
const DisplayPalette* FindBuiltInPalette(std::string_view name);

}  // namespace tavlin
