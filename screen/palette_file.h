#pragma once
// A user's palette file: 16 lines of RRGGBB (hexadecimal, either case), colour
// indices 0-7 (black, blue, red, magenta, green, cyan, yellow, white), then
// their bright forms 8-15. Blank lines are skipped; '#' starts a comment,
// on a line of its own or after a colour.
#include <cstddef>
#include <string>
#include <string_view>

#include "screen/display_palette.h"

namespace tavlin {

// A palette file is 16 short lines; anything larger is not one.
inline constexpr size_t kPaletteFileMaxBytes = 64 * 1024;

// `text` is the file's content, `path` names it in messages. Throws
// tavlin::Error "Cannot use palette PATH: line N: reason".
DisplayPalette ParsePaletteText(std::string_view text, const std::string& path);

// Throws tavlin::Error naming the file and the reason.
DisplayPalette ReadPaletteFile(const std::string& path);

// A built-in palette's name, else the path of a palette file. Throws
// tavlin::Error "Cannot use palette NAME: reason" when it is neither.
DisplayPalette ChoosePalette(const std::string& nameOrPath);

}  // namespace tavlin
