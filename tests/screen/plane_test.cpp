#include "screen/plane.h"

#include <gtest/gtest.h>

#include "screen/layout.h"

namespace tavlin {
namespace {

Bitmap Black() {
  Bitmap b(256, 192);
  b.fill(kBlack);
  return b;
}

TEST(PackPlane, SingleWhitePixelAtLineOne) {
  Bitmap picture = Black();
  picture.setPixel(0, 1, kWhite);
  ScreenBytes list;
  PackPlane(picture, list);
  ASSERT_EQ(int(list.size()), kBitmapSize);
  for (int i = 0; i < kBitmapSize; ++i) ASSERT_EQ(ByteAt(list, i), i == 256 ? 128 : 0) << "byte " << i;
}

TEST(PackPlane, OnlyExactWhiteSetsABit) {
  Bitmap picture = Black();
  picture.setPixel(0, 0, ColorRef{0xFEFFFF});
  picture.setPixel(1, 0, ColorRef{0xFFFFFE});
  picture.setPixel(7, 0, kWhite);
  ScreenBytes list;
  PackPlane(picture, list);
  EXPECT_EQ(ByteAt(list, 0), 0x01);
}

TEST(PackPlane, AppendsSuccessivePlanes) {
  Bitmap white(256, 192);
  ScreenBytes list;
  PackPlane(Black(), list);
  PackPlane(white, list);
  ASSERT_EQ(int(list.size()), 2 * kBitmapSize);
  EXPECT_EQ(ByteAt(list, kBitmapSize - 1), 0);
  EXPECT_EQ(ByteAt(list, kBitmapSize), 255);
}

TEST(UnpackPlane, RoundTripsAPackedPicture) {
  Bitmap picture = Black();
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x)
      if ((x * 7 + y * 13) % 5 < 2 || x == 255 || y == 191) picture.setPixel(x, y, kWhite);
  ScreenBytes list;
  PackPlane(picture, list);
  Bitmap back(256, 192);
  back.fill(ColorRef{0x123456});
  UnpackPlane(list, back);
  EXPECT_EQ(back, picture);
}

}  // namespace
}  // namespace tavlin
