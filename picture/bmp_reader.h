#pragma once
// Windows and OS/2 bitmap files (.bmp): 1, 4, 8, 16, 24 and 32 bits a pixel,
// RLE4 and RLE8, bit fields with or without alpha, bottom-up or top-down.
#include <cstdint>
#include <span>

#include "screen/bitmap.h"

namespace tavlin {

// The picture drawn on white. Throws tavlin::Error saying what is wrong with
// the file.
Bitmap ReadBmp(std::span<const uint8_t> file);

}  // namespace tavlin
