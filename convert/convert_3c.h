#pragma once
// The 3-Color converter: red, green and blue each reduced to a black-and-white
// plane, the three planes packed in screen order, red first.
#include "convert/convert_options.h"

namespace tavlin {

// `picture` must be 256x192. Uses options.ditherMode, options.screenDepth (the
// depth of the buffer the picture is read through) and options.progress
// (range 0..191, one position before each preview line, then 0). Returns the
// 18432 bytes and an eight-colour preview.
ConvertResult Convert3C(const Bitmap& picture, const ConvertOptions& options);

}  // namespace tavlin
