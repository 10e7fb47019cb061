#pragma once
// Pictures decoded by Qt's image readers, the reader forced by name.
#include <cstdint>
#include <span>

#include "picture/decode_notes.h"
#include "screen/bitmap.h"

namespace tavlin {

// The picture in `bytes` decoded by Qt's reader `format` ("gif", "jpeg", "webp",
// "ico": the first icon), EXIF orientation applied, drawn on white. What the
// plugins log goes to `notes` instead of standard error. Throws tavlin::Error
// with the reason.
Bitmap ReadWithQt(std::span<const uint8_t> bytes, const char* format, DecodeNotes& notes);

// The formats read through Qt, each walked first by a reader of our own, so
// that Qt is handed only files within the budgets, and damage Qt decodes
// silently (a file cut short) becomes a warning in `notes`.
Bitmap ReadJpeg(std::span<const uint8_t> bytes, DecodeNotes& notes);
Bitmap ReadGif(std::span<const uint8_t> bytes, DecodeNotes& notes);
Bitmap ReadWebp(std::span<const uint8_t> bytes, DecodeNotes& notes);

}  // namespace tavlin
