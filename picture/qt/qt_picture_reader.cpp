#include "picture/qt/qt_picture_reader.h"

#include <QImage>
#include <QImageReader>
#include <cstring>

#include "screen/file_io.h"
#include "picture/picture_size.h"
#include "picture/qt/qimage_bitmap.h"
#include "screen/error.h"

namespace tavlin {

namespace {

// Matches kMaxPicturePixels at 32 bits a pixel.
constexpr int kAllocationLimitMb = int(kMaxPicturePixels * 4 >> 20);

void Setup(QImageReader& reader) {
  reader.setAutoDetectImageFormat(false);  // the extension picks the reader
  reader.setAutoTransform(true);           // EXIF orientation, as every viewer shows it
  reader.setAllocationLimit(kAllocationLimitMb);
}

QImage ReadOne(QImageReader& reader) {
  const QSize size = reader.size();
  if (size.isValid()) CheckPictureSize(size.width(), size.height());
  QImage image = reader.read();
  if (image.isNull()) throw Error(reader.errorString().toStdString());
  CheckPictureSize(image.width(), image.height());  // for readers that cannot tell the size beforehand
  return image;
}

// An icon file holds the same icon at several sizes; the largest is the picture.
QImage ReadLargestIcon(QImageReader& reader) {
  QImage best = ReadOne(reader);
  const int count = reader.imageCount();
  for (int i = 1; i < count; ++i) {
    if (!reader.jumpToImage(i)) break;
    QImage next = ReadOne(reader);
    if (int64_t(next.width()) * next.height() > int64_t(best.width()) * best.height()) best = std::move(next);
  }
  return best;
}

}  // namespace

Bitmap ReadWithQt(const std::string& path, const char* format) {
  CheckInputFile(path);
  QImageReader reader(QString::fromStdString(path), format);
  Setup(reader);
  const QImage image = std::strcmp(format, "ico") == 0 ? ReadLargestIcon(reader) : ReadOne(reader);
  return BitmapOnWhite(image);
}

}  // namespace tavlin
