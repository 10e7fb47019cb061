#pragma once
// Pictures decoded by Qt's image readers, the reader forced by name.
#include <cstdint>
#include <span>

#include "screen/bitmap.h"

namespace tavlin {

// The picture in `bytes` decoded as `format` ("gif", "jpeg", "png", "webp",
// "ico": the largest icon of the file), EXIF orientation applied, drawn on
// white. Throws tavlin::Error with the reason.
Bitmap ReadWithQt(std::span<const uint8_t> bytes, const char* format);

}  // namespace tavlin
