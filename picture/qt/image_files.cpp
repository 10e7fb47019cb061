#include "picture/qt/image_files.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "screen/error.h"
#include "screen/file_save.h"

namespace tavlin {

namespace {

constexpr int kPngDotsPerMeter = 3937;  // 100 dpi

}  // namespace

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
  // Only running out of memory can stop an encoder writing to memory.
  if (!writer.write(image)) throw Error("the PNG encoder failed: " + writer.errorString().toStdString());
  return {bytes.begin(), bytes.end()};
}

void WritePng(const Bitmap& bitmap, const std::string& path) {
  std::vector<uint8_t> png;
  try {
    png = EncodePng(bitmap);
  } catch (const Error& e) {
    throw Error("Cannot save " + path + ": " + e.what());
  }
  ReplaceFileAtomically(path, png);
}

}  // namespace tavlin
