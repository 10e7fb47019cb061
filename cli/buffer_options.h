#pragma once
// Values of --dither (the 3-Color reductions) and --depth (the pixel-buffer
// depth that stands for the display's depth).
#include <string>

#include "convert/convert_options.h"

namespace tavlin::cli {

// nearest, floyd-steinberg or stucki; anything else is a usage error listing them.
DitherMode ParseDitherMode(const std::string& name);

// 16, 24 or 32; anything else is a usage error.
int ParseDepth(const std::string& text);

}  // namespace tavlin::cli
