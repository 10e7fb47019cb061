#pragma once
// The Layer 2 converter: every pixel one of 256 colours, the Next's default
// palette or one chosen for the picture, dithered as options.ditherMode says.
#include "convert/convert_options.h"

namespace tavlin {

// `picture` must be 256x192. Uses options.choosePalette, options.ditherMode and
// options.progress (range 0..191, one position per line). Returns the .nxi
// file's bytes (the pixels, after the 512 palette bytes when one was chosen)
// and their preview.
ConvertResult ConvertLayer2(const Bitmap& picture, const ConvertOptions& options);

}  // namespace tavlin
