#pragma once
// The picture readers by file extension, and loading a picture file with the
// reader its extension names.
#include <span>
#include <string>
#include <vector>

#include "screen/bitmap.h"

namespace tavlin {

// One registration: its extensions as registered and the description the
// open dialog shows for them.
struct PictureFormat {
  std::vector<std::string> extensions;
  std::string description;
};

// Every registration, in the order the open dialog lists them.
std::span<const PictureFormat> PictureFormats();

// The picture of the file drawn at its own size on a white 24-bit bitmap
// (transparent parts white). The reader is chosen by the file's extension,
// whatever its letter case. Throws tavlin::Error naming the file and the
// reason; "Unknown picture file extension (.xyz)" when no reader has it.
Bitmap LoadPicture(const std::string& path);

}  // namespace tavlin
