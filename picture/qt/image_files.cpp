#include "picture/qt/image_files.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "picture/qt/qimage_bitmap.h"
#include "screen/error.h"
#include "screen/file_io.h"

namespace tavlin {

namespace {

constexpr int kPngDotsPerMeter = 3937;  // 100 dpi

}  // namespace

Bitmap ReadImageFile(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  QImage image = reader.read();
  if (image.isNull())
    throw Error("Cannot read picture " + path + ": " + reader.errorString().toStdString());
  return BitmapOnWhite(image);
}

std::vector<uint8_t> EncodePng(const Bitmap& bitmap) {
  QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB888);
  for (int y = 0; y < bitmap.height(); ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < bitmap.width(); ++x) {
      const ColorRef c = bitmap.pixel(x, y);
      line[3 * x] = c.red();
      line[3 * x + 1] = c.green();
      line[3 * x + 2] = c.blue();
    }
  }
  // The PNG's pixel size would follow the screen's resolution in the window; it
  // stays at 100 dpi, what the command line has always written, so a picture
  // gives the same file from either.
  image.setDotsPerMeterX(kPngDotsPerMeter);
  image.setDotsPerMeterY(kPngDotsPerMeter);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) throw Error("Cannot encode a PNG: " + writer.errorString().toStdString());
  return {bytes.begin(), bytes.end()};
}

void WritePng(const Bitmap& bitmap, const std::string& path) { ReplaceFileAtomically(path, EncodePng(bitmap)); }

}  // namespace tavlin
