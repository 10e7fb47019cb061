#pragma once
// PNG and other Qt-readable files to and from bitmaps, for the command line, the tests and the window.
#include <string>

#include "screen/bitmap.h"

namespace tavlin {

// Throws tavlin::Error naming the file and the reason.
Bitmap ReadImageFile(const std::string& path);
void WritePng(const Bitmap& bitmap, const std::string& path);

}  // namespace tavlin
