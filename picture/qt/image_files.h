#pragma once
// PNG and other Qt-readable files to and from bitmaps, for the command line, the tests and the window.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/bitmap.h"

namespace tavlin {

// Throws tavlin::Error naming the file and the reason.
Bitmap ReadImageFile(const std::string& path);
std::vector<uint8_t> EncodePng(const Bitmap& bitmap);
// Replaces the file only with a complete PNG.
void WritePng(const Bitmap& bitmap, const std::string& path);

}  // namespace tavlin
