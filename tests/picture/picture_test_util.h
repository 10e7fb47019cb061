#pragma once
// Helpers shared by the picture tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "screen/bitmap.h"
#include "base/no_case.h"

namespace tavlin {

inline std::string PictureFile(const std::string& name) { return std::string(TAVLIN_TEST_DATA) + "/pictures/" + name; }

// A reference picture of tests/data/pictures/: a plain (text) PPM or PGM, read here
// rather than by the program's own Netpbm reader, which these pictures check.
inline Bitmap Reference(const std::string& name) {
  std::ifstream in(PictureFile(name));
  std::string magic;
  int width = 0, height = 0, maxval = 0;
  in >> magic >> width >> height >> maxval;
  EXPECT_TRUE((magic == "P3" || magic == "P2") && maxval == 255) << name;
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int r = 0, g = 0, b = 0;
      in >> r;
      if (magic == "P3") in >> g >> b;
      else g = b = r;
      picture.setPixel(x, y, ColorRef::fromRgb(uint8_t(r), uint8_t(g), uint8_t(b)));
    }
  EXPECT_TRUE(in) << name << " is cut short";
  return picture;
}

// Whether this build reads files of this name's extension: the formats that go through
// Qt, libtiff and libpng are left out of builds without them; every other format is read by all.
inline bool BuildReads(const std::string& name) {
  const std::string e = LowerCase(std::filesystem::path(name).extension().string());
  if (e == ".tif" || e == ".tiff") return TAVLIN_WITH_TIFF;
  if (e == ".png") return TAVLIN_WITH_PNG;
  if (e == ".ico" || e == ".gif" || e == ".jpg" || e == ".jpeg" || e == ".webp") return TAVLIN_WITH_QT;
  if (e == ".wmf" || e == ".emf") return TAVLIN_WITH_METAFILE;
  return true;
}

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
