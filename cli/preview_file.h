#pragma once
// Previews and fitted pictures written as files: binary PPM for a name ending in
// .ppm or .pnm, PNG for any other (a build without Qt writes PPM only).
#include <string>

#include "screen/bitmap.h"

namespace tavlin::cli {

// The extension of the previews a batch writes: PNG where the build can write it.
extern const char* const kPreviewExtension;

// Throws UsageError, before anything is done, when the build cannot write a
// preview of this name.
void CheckPreviewName(const std::string& path);

// Throws tavlin::Error naming the file and the reason.
void WritePreview(const Bitmap& bitmap, const std::string& path);

}  // namespace tavlin::cli
