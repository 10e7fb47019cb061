#pragma once
#include <QImage>

#include "screen/bitmap.h"

namespace tavlin {

// The image drawn at its own size on a white bitmap: transparent parts white.
Bitmap BitmapOnWhite(const QImage& image);

}  // namespace tavlin
