#pragma once
// Values of --dither (the 3-Color reductions) and --depth (the pixel-buffer
// depth that stands for the display's depth).
#include <string>

#include "convert/convert_options.h"

namespace tavlin::cli {

// The display depth every command that makes pixel buffers starts from.
inline constexpr int kDefaultDepth = 32;

inline constexpr const char* kDepthHelp =
    "  --depth 16|24|32  display depth: bits a pixel of the pixel buffers (default 32;\n"
    "                    24 and 32 give the same results)\n";

// nearest, floyd-steinberg or stucki; anything else is a usage error listing them.
DitherMode ParseDitherMode(const std::string& name);

// 16, 24 or 32; anything else is a usage error.
int ParseDepth(const std::string& text);

}  // namespace tavlin::cli
