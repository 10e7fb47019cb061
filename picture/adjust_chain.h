#pragma once
// The working picture from the unadjusted source picture and the eight
// adjustment values, as every change of one of them recomputes it.
#include "screen/bitmap.h"

namespace tavlin {

struct Adjustments {
  int contrastR = 0, contrastG = 0, contrastB = 0, brightR = 0, brightG = 0, brightB = 0, saturation = 255,
      addition = 0;
};

// Brightness, then contrast, then saturation, then addition, as in a pixel
// buffer of `depth` bits (16, 24 or 32) loaded from `source`; returns a new
// picture of the source's size. Even at the start values the result is not the
// source: saturation 255 raises every channel below 255 by one.
Bitmap AdjustPicture(const Bitmap& source, const Adjustments& values, int depth);

}  // namespace tavlin
