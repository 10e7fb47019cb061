#pragma once
// Truevision Targa files (.tga, .vst, .icb, .vda, .win): uncompressed or
// run-length encoded; true colour of 15, 16, 24 or 32 bits, colour-mapped or
// greyscale; rows from the bottom or from the top.
#include <cstdint>
#include <span>

#include "screen/bitmap.h"

namespace tavlin {

// The picture drawn on white. Throws tavlin::Error saying what is wrong with
// the file.
Bitmap ReadTga(std::span<const uint8_t> file);

}  // namespace tavlin
