#pragma once
// A page's screen as data for game and demo builds: its parts (bitmaps,
// attributes, planes) in file order, each with its name and what it holds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/screen_bytes.h"
#include "screen/screen_mode.h"

namespace tavlin {

// The line order of MultiColor data: the Spectrum screen's interleaved one, or top to bottom.
enum class DataLayout { Screen, Linear };

struct DataPart {
  std::string name;  // bitmap, attrs, 2_bitmap, 2_attrs; red, green, blue; palette, pixels; even, odd, port
  std::string what;  // a line for the header comment
  std::vector<uint8_t> bytes;
};

// Concatenated, the parts are the raw file, except that the MultiColor modes'
// bitmaps and MultiColor's and Double MultiColor's attributes come in `layout`
// (nullopt: the .mc file's own, linear).
std::vector<DataPart> ScreenParts(ScreenMode mode, const ScreenBytes& screen, std::optional<DataLayout> layout);

// The parts' names in file order, as ScreenParts gives them.
std::vector<std::string> PartNames(ScreenMode mode);

// What a part's file beside `path` is called after the path's stem: ".bitmap.bin"
// and so on (`name` with '.' for '_'), the palettes as the machines' own files,
// ".pal" (ULAplus) and ".nxp" (Layer 2).
std::string PartFileSuffix(ScreenMode mode, const std::string& name);

// Whether `layout` means anything for the mode's data (the MultiColor modes and Double MultiColor).
bool HasDataLayout(ScreenMode mode);

}  // namespace tavlin
