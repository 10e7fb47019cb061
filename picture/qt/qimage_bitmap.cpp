#include "picture/qt/qimage_bitmap.h"

namespace tavlin {

Bitmap BitmapOnWhite(const QImage& image) {
  // Premultiplied, so white shows through by exactly 255 - alpha.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Bitmap bitmap(argb.width(), argb.height());
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb p = line[x];
      const int clear = 255 - qAlpha(p);
      bitmap.setPixel(x, y, ColorRef::fromRgb(uint8_t(qRed(p) + clear), uint8_t(qGreen(p) + clear),
                                              uint8_t(qBlue(p) + clear)));
    }
  }
  return bitmap;
}

}  // namespace tavlin
