#pragma once
// Helpers shared by the picture tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "picture/qt/image_files.h"
#include "support/read_image.h"
#include "screen/bitmap.h"

namespace tavlin {

inline std::string PictureFile(const std::string& name) { return std::string(TAVLIN_TEST_DATA) + "/pictures/" + name; }

// Same size, and every channel of every pixel within `tolerance`.
inline ::testing::AssertionResult SamePicture(const Bitmap& expected, const Bitmap& actual, int tolerance = 0) {
  if (expected.width() != actual.width() || expected.height() != actual.height())
    return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << ", expected "
                                         << expected.width() << "x" << expected.height();
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      const ColorRef e = expected.pixel(x, y), a = actual.pixel(x, y);
      const int d =
          std::max({std::abs(e.red() - a.red()), std::abs(e.green() - a.green()), std::abs(e.blue() - a.blue())});
      if (d > tolerance)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << std::hex << a.value << ", expected " << e.value;
    }
  return ::testing::AssertionSuccess();
}

}  // namespace tavlin
