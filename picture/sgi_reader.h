#pragma once
// SGI image files (.bw, .rgb): verbatim or run-length encoded, 1 to 4
// channels (grey, grey and alpha, RGB, RGBA) of 8 or 16 bits.
#include <cstdint>
#include <span>

#include "screen/bitmap.h"

namespace tavlin {

// The picture drawn on white. Throws tavlin::Error saying what is wrong with
// the file.
Bitmap ReadSgi(std::span<const uint8_t> file);

}  // namespace tavlin
