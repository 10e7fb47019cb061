#pragma once
#include "screen/bitmap.h"

namespace tavlin {

// The built-in 256x192 picture the window starts with: a landscape at sunset
// with sky, clouds, sun, mountains, lake, meadow, a house and a tree, so that
// every converter has colour, gradients and fine detail to work on. Drawn in
// code with plain arithmetic, so it is the same on every machine.
Bitmap SamplePicture();

}  // namespace tavlin
