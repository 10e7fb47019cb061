#include "picture/qt/qimage_bitmap.h"

namespace tavlin {

namespace {

// The image's pixels in `format` (32 bits a pixel), through `colour`. An image of
// another format is converted a row at a time, so that no converted copy of the
// whole picture is held beside the decoded one and the bitmap.
template <typename Colour>
Bitmap Pixels(const QImage& image, QImage::Format format, Colour colour) {
  const int width = image.width(), height = image.height();
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    const QImage row = image.format() == format ? QImage() : image.copy(0, y, width, 1).convertToFormat(format);
    const QRgb* line = reinterpret_cast<const QRgb*>(row.isNull() ? image.constScanLine(y) : row.constScanLine(0));
    for (int x = 0; x < width; ++x) bitmap.setPixel(x, y, colour(line[x]));
  }
  return bitmap;
}

}  // namespace

Bitmap BitmapOnWhite(const QImage& image) {
  // Opaque images (every JPEG) skip the alpha arithmetic.
  if (!image.hasAlphaChannel())
    return Pixels(image, QImage::Format_RGB32,
                  [](QRgb p) { return ColorRef::fromRgb(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p))); });
  // Premultiplied, so white shows through by exactly 255 - alpha.
  return Pixels(image, QImage::Format_ARGB32_Premultiplied, [](QRgb p) {
    const int clear = 255 - qAlpha(p);
    return ColorRef::fromRgb(uint8_t(qRed(p) + clear), uint8_t(qGreen(p) + clear), uint8_t(qBlue(p) + clear));
  });
}

}  // namespace tavlin
