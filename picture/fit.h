#pragma once
// Fitting a decoded picture to the Spectrum's 256x192 screen: scaled to 256
// pixels width with its proportions kept, centred vertically on black, cut at
// top and bottom when it is taller.
#include <cstdint>

#include "screen/bitmap.h"

namespace tavlin {

// h * 256 / w, evaluated as h / (w / 256) in extended precision and rounded
// to the nearest integer, a half to the even neighbour (512x301 gives 150).
int64_t FittedHeight(int64_t width, int64_t height);

// The fitted 256x192 picture, resampled in pixel buffers of `depth` bits (16,
// 24 or 32). Throws tavlin::Error when the fitted height is 0 or the picture
// is wider or higher than 32767 pixels.
Bitmap FitPicture(const Bitmap& decoded, int depth);

}  // namespace tavlin
