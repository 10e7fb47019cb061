#include "picture/qt/qimage_bitmap.h"

namespace tavlin {

namespace {

// Opaque images (every JPEG) skip the alpha arithmetic.
Bitmap Opaque(const QImage& image) {
  const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  const int width = rgb.width(), height = rgb.height();
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < width; ++x)
      bitmap.setPixel(x, y,
                      ColorRef::fromRgb(uint8_t(qRed(line[x])), uint8_t(qGreen(line[x])), uint8_t(qBlue(line[x]))));
  }
  return bitmap;
}

}  // namespace

Bitmap BitmapOnWhite(const QImage& image) {
  if (!image.hasAlphaChannel()) return Opaque(image);
  // Premultiplied, so white shows through by exactly 255 - alpha.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int width = argb.width(), height = argb.height();
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb p = line[x];
      const int clear = 255 - qAlpha(p);
      bitmap.setPixel(
          x, y, ColorRef::fromRgb(uint8_t(qRed(p) + clear), uint8_t(qGreen(p) + clear), uint8_t(qBlue(p) + clear)));
    }
  }
  return bitmap;
}

}  // namespace tavlin
