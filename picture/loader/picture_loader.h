#pragma once
// The picture readers by file extension, and loading a picture file with the
// reader its extension names.
#include <cstdint>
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
// reason; "Unknown picture file extension (.xyz)" when no reader has it,
// "PATH is a folder" for a folder (and so on for the other kinds of non-file).
Bitmap LoadPicture(const std::string& path);

// The same for a picture held in memory: `extension` (without its dot) picks
// the reader, `name` stands for the file in messages.
Bitmap LoadPictureBytes(std::span<const uint8_t> bytes, const std::string& extension, const std::string& name);

// True when a reader is registered for `extension` (without its dot, any case).
bool IsPictureExtension(const std::string& extension);

}  // namespace tavlin
