#pragma once
// A picture reduced to black and white, plainly or with error diffusion.
#include "convert/convert_options.h"
#include "screen/bitmap.h"

namespace tavlin {

// A picture of the source's size whose every pixel is exactly black or white.
// Before every line it asks `progress`, if given, whether to go on (see
// CheckGoOn).
Bitmap ReduceToBlackWhite(const Bitmap& source, DitherMode mode, ConvertProgress* progress = nullptr);

}  // namespace tavlin
