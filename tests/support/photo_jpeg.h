#pragma once
// A photo-like JPEG to load: the sample picture enlarged smoothly by Qt, so its
// colours run in gradients as a photo's do. Shared by the tests and the benchmarks.
#include <QImage>
#include <string>

#include "picture/sample_picture.h"

namespace tavlin::test {

// Writes it `width` x `height` at quality 90; false when it cannot be written.
inline bool WritePhotoJpeg(const std::string& path, int width, int height) {
  const Bitmap sample = SamplePicture();
  QImage image(sample.width(), sample.height(), QImage::Format_RGB32);
  for (int y = 0; y < sample.height(); ++y)
    for (int x = 0; x < sample.width(); ++x) {
      const ColorRef c = sample.pixel(x, y);
      image.setPixel(x, y, qRgb(c.red(), c.green(), c.blue()));
    }
  return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .save(QString::fromStdString(path), "jpeg", 90);
}

}  // namespace tavlin::test
