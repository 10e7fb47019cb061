#pragma once
// The ULAplus converter: 64 colours chosen for the picture (four palettes of
// eight inks and eight papers), then every 8x8 cell's palette, ink and paper
// and its pixels against them.
#include "convert/convert_options.h"

namespace tavlin {

// `picture` must be 256x192. Uses options.progress (range 0..23, one position
// per cell row of each pass). Returns the 6976 bytes (the screen, then the 64
// palette bytes) and their preview.
ConvertResult ConvertUlaPlus(const Bitmap& picture, const ConvertOptions& options);

}  // namespace tavlin
