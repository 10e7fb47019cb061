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

Bitmap Read(QImageReader& reader, const std::string& name) {
  QImage image = reader.read();
  if (image.isNull()) throw Error("Cannot read picture " + name + ": " + reader.errorString().toStdString());
  return BitmapOnWhite(image);
}

}  // namespace

Bitmap ReadImageFile(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  return Read(reader, path);
}

Bitmap ReadImageBytes(std::span<const uint8_t> bytes, const std::string& name) {
  QBuffer buffer;
  buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return Read(reader, name);
}

std::vector<uint8_t> PngBytes(const Bitmap& bitmap) {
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
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) throw Error("Cannot make a PNG picture: " + writer.errorString().toStdString());
  return {data.begin(), data.end()};
}

void WritePng(const Bitmap& bitmap, const std::string& path) { ReplaceFileAtomically(path, PngBytes(bitmap)); }

}  // namespace tavlin
