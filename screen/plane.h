#pragma once
// A black-and-white 256x192 picture as 6144 bytes in screen order, and back.
#include "screen/bitmap.h"
#include "screen/screen_bytes.h"

namespace tavlin {

// Appends 6144 bytes; a bit is set only where the pixel is exactly white.
void PackPlane(const Bitmap& source, ScreenBytes& list);

// Paints bytes 0..6143 of `list` onto the 256x192 `target`: white where a bit is
// set, black where it is clear (bytes past the list's end read as 0).
void UnpackPlane(const ScreenBytes& list, Bitmap& target);

}  // namespace tavlin
