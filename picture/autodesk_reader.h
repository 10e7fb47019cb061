#pragma once
// Autodesk Animator pictures and cels (.pic, .cel): a 32-byte header with the
// magic number 0x9119, 256 palette colours of 6-bit values, then one byte a
// pixel, rows from the top.
#include <cstdint>
#include <span>

#include "screen/bitmap.h"

namespace tavlin {

// Throws tavlin::Error saying what is wrong with the file.
Bitmap ReadAutodesk(std::span<const uint8_t> file);

}  // namespace tavlin
