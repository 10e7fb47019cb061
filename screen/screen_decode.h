#pragma once
// Turns a page's screen bytes into the 256x192 picture a Spectrum shows for them
// (512x192 for Timex hi-res).
#include "screen/bitmap.h"
#include "screen/screen_bytes.h"
#include "screen/screen_mode.h"

namespace tavlin {

// Bytes past the list's end read as 0. Normal, GigaScreen, the MultiColor modes and
// Double MultiColor show ink and paper of each attribute (flash plays no part); the two-
// screen modes show the sum of both screens' colours. 3-Color shows a channel at
// full strength where its plane has a set bit; a plane the list does not hold
// completely stays off everywhere. Timex hi-res shows the port byte's bright ink
// and its complement. ULAplus and Layer 2 show their own palettes' colours
// (DecodePaletteScreen).
Bitmap DecodeScreen(ScreenMode mode, const ScreenBytes& bytes);

}  // namespace tavlin
