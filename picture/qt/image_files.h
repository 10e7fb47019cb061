#pragma once
// Bitmaps as picture files, for the command line, the tests and the window: the
// type a file's extension names, PNG where a name has none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/bitmap.h"

namespace tavlin {

enum class ImageFileType { Png, Jpeg, Bmp, Webp, Ppm };

struct ImageFileKind {
  ImageFileType type;
  const char* name;                     // "JPEG"
  std::vector<std::string> extensions;  // without the dot, the usual one first
};

// Every type written, PNG first.
const std::vector<ImageFileKind>& ImageFileKinds();

// The type the extension of `path` names, whatever its letter case; PNG for a name
// without one (and standard output); nothing for an extension of no type written.
std::optional<ImageFileType> ImageFileTypeOf(const std::string& path);

// The extensions written, for messages: ".png, .jpg, ... or .pnm".
std::string WrittenExtensions();

// The bitmap as the bytes of a file of this type. JPEG is lossy; the others give
// the pixels back as they are (WebP is written lossless).
std::vector<uint8_t> EncodeImage(const Bitmap& bitmap, ImageFileType type);
std::vector<uint8_t> EncodePng(const Bitmap& bitmap);

// Saves the bitmap through the atomic save as the type its extension names.
// Throws tavlin::Error "Cannot save PATH: reason", also for an extension no type has.
void WriteImage(const Bitmap& bitmap, const std::string& path);
void WritePng(const Bitmap& bitmap, const std::string& path);

}  // namespace tavlin
