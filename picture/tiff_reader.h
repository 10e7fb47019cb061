#pragma once
// TIFF files (.tif, .tiff) through libtiff: the first picture of the file,
// whatever its compression, strips or tiles, colour model and sample size.
#include <cstdint>
#include <span>

#include "picture/decode_notes.h"
#include "screen/bitmap.h"

namespace tavlin {

// The picture drawn on white. A file that ends inside its picture data gives
// the strips it holds whole and a warning naming the first one cut; libtiff's
// warnings go to `notes`. Throws tavlin::Error with libtiff's reason.
Bitmap ReadTiff(std::span<const uint8_t> file, DecodeNotes& notes);

}  // namespace tavlin
