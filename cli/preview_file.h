#pragma once
// Previews and fitted pictures as files of the type their extension names (PNG,
// JPEG, BMP, WebP or PPM; PNG for a name without one); a build without Qt writes
// PPM only.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/bitmap.h"

namespace tavlin::cli {

// The extension of the previews a batch writes: PNG where the build can write it.
extern const char* const kPreviewExtension;

// Throws UsageError, before anything is done, when the build cannot write a
// picture of this name, naming the extensions it writes.
void CheckPreviewName(const std::string& path);

// The bytes of the file `path` names. Throws tavlin::Error "Cannot save PATH: reason".
std::vector<uint8_t> EncodePreview(const Bitmap& bitmap, const std::string& path);

}  // namespace tavlin::cli
