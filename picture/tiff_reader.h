#pragma once
// TIFF files (.tif, .tiff) through libtiff: the first picture of the file,
// whatever its compression, strips or tiles, colour model and sample size.
#include <cstdint>
#include <span>

#include "screen/bitmap.h"

namespace tavlin {

// The picture drawn on white. Throws tavlin::Error with libtiff's reason.
Bitmap ReadTiff(std::span<const uint8_t> file);

}  // namespace tavlin
