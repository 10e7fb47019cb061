#pragma once
// A picture reduced to black and white, plainly or with error diffusion.
#include <functional>

#include "convert/convert_options.h"
#include "screen/bitmap.h"

namespace tavlin {

// Where `keptPixel`, if given, returns 0 (black) or 1 (white) for the pixel
// at x, y, the pixel keeps that colour, its error spread as any pixel's; -1:
// the pixel is reduced.
using KeptPixels = std::function<int(int x, int y)>;

// A picture of the source's size whose every pixel is exactly black or white.
// Before every line it asks `progress`, if given, whether to go on (see
// CheckGoOn).
Bitmap ReduceToBlackWhite(const Bitmap& source, DitherMode mode, ConvertProgress* progress = nullptr,
                          const KeptPixels& keptPixel = {});

}  // namespace tavlin
