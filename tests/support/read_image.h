#pragma once
// Reads a picture written by the program (or a reference picture) back with
// Qt's own reader, whatever its extension: the library a viewer would use.
#include <QImage>
#include <QImageReader>
#include <stdexcept>
#include <string>

#include "picture/qt/qimage_bitmap.h"
#include "screen/bitmap.h"

namespace tavlin::test {

inline Bitmap ReadImageFile(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  const QImage image = reader.read();
  if (image.isNull()) throw std::runtime_error("cannot read " + path + ": " + reader.errorString().toStdString());
  return BitmapOnWhite(image);
}

}  // namespace tavlin::test
