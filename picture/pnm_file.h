#pragma once
// Binary Netpbm pictures, the format picture pipelines pass along: P6 pixmaps
// (.ppm) and P5 graymaps (.pgm) of 8 bits a channel (maxval 255).
#include <cstdint>
#include <span>
#include <vector>

#include "screen/bitmap.h"

namespace tavlin {

// The file's first picture. Throws tavlin::Error saying what is wrong with the
// file, naming the kinds of Netpbm file that are not read.
Bitmap ReadPnm(std::span<const uint8_t> file);

// The bitmap as a P6 pixmap, which ReadPnm reads back as it was.
std::vector<uint8_t> EncodePpm(const Bitmap& bitmap);

}  // namespace tavlin
