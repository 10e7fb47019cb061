#pragma once
// Bitmaps as PNG files, for the command line, the tests and the window.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/bitmap.h"

namespace tavlin {

// The bitmap as the bytes of a PNG file.
std::vector<uint8_t> EncodePng(const Bitmap& bitmap);
// Saves EncodePng(bitmap) through the atomic save. Throws tavlin::Error
// "Cannot save PATH: reason".
void WritePng(const Bitmap& bitmap, const std::string& path);

}  // namespace tavlin
