#pragma once
// Pictures decoded by Qt's image readers, the reader forced by name.
#include <string>

#include "screen/bitmap.h"

namespace tavlin {

// The picture of `path` decoded as `format` ("gif", "jpeg", "png", "webp",
// "ico": the largest icon of the file), EXIF orientation applied, drawn on
// white. Throws tavlin::Error with the reason.
Bitmap ReadWithQt(const std::string& path, const char* format);

}  // namespace tavlin
