#pragma once
// PNG and other Qt-readable files to and from bitmaps, for the command line, the tests and the window.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "screen/bitmap.h"

namespace tavlin {

// Throws tavlin::Error naming the file and the reason.
Bitmap ReadImageFile(const std::string& path);
// The same for a picture held in memory; `name` stands for the file in messages.
Bitmap ReadImageBytes(std::span<const uint8_t> bytes, const std::string& name);

// The bitmap as a PNG file's bytes.
std::vector<uint8_t> PngBytes(const Bitmap& bitmap);
// Writes PngBytes(bitmap) as the file `path`, replacing it only once the new
// one is complete. Throws tavlin::Error naming the file and the reason.
void WritePng(const Bitmap& bitmap, const std::string& path);

}  // namespace tavlin
