#include "app/bitmap_image.h"

namespace tavlin {

QImage ToQImage(const Bitmap& bitmap) {
  QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
  for (int y = 0; y < bitmap.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap.width(); ++x) {
      const ColorRef c = bitmap.pixel(x, y);
      line[x] = qRgb(c.red(), c.green(), c.blue());
    }
  }
  return image;
}

}  // namespace tavlin
