#pragma once
// The core's bitmaps as Qt images, for painting them on screen.
#include <QImage>

#include "screen/bitmap.h"

namespace tavlin {

QImage ToQImage(const Bitmap& bitmap);

}  // namespace tavlin
