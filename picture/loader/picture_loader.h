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

struct LoadedPicture {
  // Drawn at its own size on a white 24-bit bitmap (transparent parts white).
  Bitmap picture;
  // Damage the reader survived, each naming the file and what was missing or
  // wrong ("photo.jpg: the file ends before the picture's data does; ...").
  // The picture is usable; a strict caller treats these as failures.
  std::vector<std::string> warnings;
  // What the decoding libraries said, each after the file's name, in their own
  // words; never printed unless the user asks for it.
  std::vector<std::string> libraryMessages;
};

// The picture in `bytes`, decoded by the reader registered for `extension`
// (whatever its letter case); `name` stands for the file in every message.
// Throws tavlin::Error "Cannot load picture NAME: reason"; the reason is
// "Unknown picture file extension (.xyz)" when no reader has the extension; when
// memory runs out, "not enough memory for NAME (W x H)" with the header's size.
LoadedPicture DecodePicture(std::span<const uint8_t> bytes, const std::string& extension, const std::string& name);

// True when a reader is registered for `extension` (without its dot, any case).
bool IsPictureExtension(const std::string& extension);

// The file at `path`, its extension choosing the reader. A path that is not a
// regular file, or cannot be read, is refused naming it ("PATH is a folder",
// "Cannot open PATH: reason"), as DecodePicture otherwise.
LoadedPicture LoadPicture(const std::string& path);

}  // namespace tavlin
