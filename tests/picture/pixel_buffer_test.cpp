/*
 * Checks PixelBuffer at 16, 24 and 32 bits a pixel, through its pixel calls, its raw bytes and
 * trips to and from Bitmap. The layout the tests fix is rows padded to four bytes, the bottom row
 * first, and blue before green before red. Pixel calls on the buffer take the row and then the
 * column, whereas Bitmap takes x and then y with row 0 at the top. The closing tests check Bitmap
 * and SamplePicture themselves, which the conversion and drawing tests rely on.
 */
#include "picture/pixel_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "picture/sample_picture.h"

namespace tavlin {
namespace {

TEST(PixelBuffer, AllocateSizesRowsToFourBytes) {
  struct Case {
    // The gap is the padding after a row's pixels: 255 pixels of 24 bits take 765 bytes, rounded
    // up to 768 with a gap of 3. At 16 bits they take 510, rounded to 512 with a gap of 2.
    int width, depth, rowBytes, gap;
  };
  for (const Case k : {Case{256, 24, 768, 0}, Case{256, 16, 512, 0}, Case{255, 24, 768, 3}, Case{255, 16, 512, 2},
                       Case{255, 32, 1020, 0}, Case{1, 24, 4, 1}}) {
    PixelBuffer buffer;
    buffer.allocate(k.width, 192, k.depth);
    EXPECT_EQ(buffer.rowBytes(), k.rowBytes) << k.width << "x" << k.depth;
    EXPECT_EQ(buffer.gap(), k.gap) << k.width << "x" << k.depth;
    // Row 1 lies after row 0 in memory, a full padded row further on.
    EXPECT_EQ(buffer.rowBits(1) - buffer.rowBits(0), k.rowBytes);
  }
  PixelBuffer buffer;
  buffer.allocate(256, 192, 24);
  // A row of 256 pixels at 24 bits has no gap, so this length covers the whole buffer.
  EXPECT_TRUE(std::all_of(buffer.bits(), buffer.bits() + 256 * 192 * 3, [](uint8_t b) { return b == 0; }));
}

TEST(PixelBuffer, AllocateKeepsPixelsWhenNothingChanges) {
  PixelBuffer buffer;
  buffer.allocate(4, 4, 24);
  buffer.writePixel(1, 2, PixelColour::fromRgb(1, 2, 3));
  // Repeating the same size and depth must leave the pixels alone; the change to 32 bits below
  // starts again from zeroes.
  buffer.allocate(4, 4, 24);
  EXPECT_EQ(buffer.readPixel(1, 2), PixelColour::fromRgb(1, 2, 3));
  buffer.allocate(4, 4, 32);
  EXPECT_EQ(buffer.readPixel(1, 2), PixelColour::fromRgb(0, 0, 0));
}

TEST(PixelBuffer, SixteenBitWriteReadWidensByReplication) {
  PixelBuffer buffer;
  buffer.allocate(2, 2, 16);
  // Each channel keeps its top five bits: 7 becomes 0, 128 becomes 16 and 255 becomes 31. Reading
  // repeats the high bits in the low ones, so 16 gives 128 + 4 = 132, and 31 gives the full 255.
  buffer.writePixel(0, 0, PixelColour::fromRgb(7, 128, 255));
  EXPECT_EQ(buffer.readPixel(0, 0), PixelColour::fromRgb(0, 132, 255));
  // The low byte comes first in memory. Red sits at bit 10, green at bit 5 and blue at bit 0.
  const unsigned word = buffer.bits()[0] | buffer.bits()[1] << 8;
  EXPECT_EQ(word, (0u << 10) | (16u << 5) | 31u);
}

TEST(PixelBuffer, RowsAreBottomUp) {
  Bitmap bitmap(3, 2);
  bitmap.setPixel(0, 0, ColorRef::fromRgb(10, 20, 30));  // top-left
  PixelBuffer buffer;
  buffer.loadFromBitmap(bitmap);
  EXPECT_EQ(buffer.readPixel(1, 0), PixelColour::fromRgb(10, 20, 30));
  EXPECT_EQ(buffer.rowBits(1)[0], 30);  // blue first in memory
  EXPECT_EQ(buffer.rowBits(1)[2], 10);

  buffer.writePixel(0, 0, PixelColour::fromRgb(1, 2, 3));
  Bitmap back(3, 2);
  buffer.drawTo(back, 0, 0);
  EXPECT_EQ(back.pixel(0, 1), ColorRef::fromRgb(1, 2, 3));  // bottom-left
  EXPECT_EQ(back.pixel(0, 0), ColorRef::fromRgb(10, 20, 30));
}

TEST(PixelBuffer, DrawBackReproducesTheBitmapAt24And32Bits) {
  const Bitmap sample = SamplePicture();
  // 16 bits is left out because five bits a channel cannot give back the original colours.
  for (int depth : {24, 32}) {
    PixelBuffer buffer;
    buffer.loadFromBitmap(sample);
    buffer.convertDepth(depth);
    EXPECT_EQ(buffer.depth(), depth);
    Bitmap back(256, 192);
    buffer.drawTo(back, 0, 0);
    EXPECT_EQ(back, sample) << depth;
  }
}

TEST(PixelBuffer, LoadingAtADepthGivesTheConvertedCopysBytes) {
  const Bitmap sample = SamplePicture();
  for (int depth : {16, 24, 32}) {
    PixelBuffer converted, direct;
    converted.loadFromBitmap(sample);
    converted.convertDepth(depth);
    direct.loadFromBitmap(sample, depth);
    // Must hold before the comparison below, which reads as many bytes from `direct` as
    // `converted` has and would run past a buffer of smaller depth.
    ASSERT_EQ(direct.depth(), depth);
    EXPECT_TRUE(std::equal(converted.bits(), converted.bits() + size_t(converted.rowBytes()) * 192, direct.bits()))
        << depth;
  }
}

TEST(PixelBuffer, ConvertTo32ZeroesFourthByteAndTo16Truncates) {
  Bitmap bitmap(1, 1);
  bitmap.setPixel(0, 0, ColorRef::fromRgb(255, 100, 9));
  PixelBuffer buffer;
  buffer.loadFromBitmap(bitmap);
  buffer.convertDepth(32);
  EXPECT_EQ(buffer.bits()[3], 0);
  EXPECT_EQ(buffer.bits()[2], 255);
  // Loads the bitmap afresh, so the 16-bit conversion does not start from the 32-bit result.
  buffer.loadFromBitmap(bitmap);
  buffer.convertDepth(16);
  const unsigned word = buffer.bits()[0] | buffer.bits()[1] << 8;
  // Dropping the low three bits turns 255 into 31, 100 into 12 and 9 into 1.
  EXPECT_EQ(word, (31u << 10) | (12u << 5) | 1u);
}

TEST(PixelBuffer, DrawToClipsAndOffsetsDownward) {
  PixelBuffer buffer;
  buffer.allocate(4, 4, 24);
  buffer.fill(0);
  buffer.writePixel(3, 0, PixelColour::fromRgb(9, 9, 9));  // top-left of the buffer
  Bitmap surface(4, 4);
  // The buffer's top-left goes to (2, -1), so its top row is cut off and surface row y shows
  // buffer row 2 - y. The marked pixel is in the cut row and never appears.
  buffer.drawTo(surface, 2, -1);
  EXPECT_EQ(surface.pixel(0, 0), kWhite);  // left of the buffer: untouched
  EXPECT_EQ(surface.pixel(2, 0), kBlack);  // buffer row 2 (its top row was clipped)
  EXPECT_EQ(surface.pixel(2, 2), kBlack);
  EXPECT_EQ(surface.pixel(3, 3), kWhite);  // below the buffer
  buffer.drawTo(surface, -3, 0);
  EXPECT_EQ(surface.pixel(0, 0), kBlack);  // column 3 of the buffer
}

TEST(PixelBuffer, FillByDepth) {
  PixelBuffer buffer;
  buffer.allocate(2, 1, 32);
  // The value is stored low byte first, so each pixel reads 44 33 22 11 and byte 7 is the top byte
  // of the second pixel.
  buffer.fill(0x11223344);
  EXPECT_EQ(buffer.bits()[7], 0x11);
  buffer.allocate(2, 1, 16);
  // At 16 bits only the low half, 0x1234, is used; bytes 2 and 3 are the second pixel.
  buffer.fill(0xABCD1234);
  EXPECT_EQ(buffer.bits()[2], 0x34);
  EXPECT_EQ(buffer.bits()[3], 0x12);
}

TEST(Bitmap, NewIsWhiteAndDrawClips) {
  Bitmap target(4, 3);
  EXPECT_EQ(target.pixel(3, 2), kWhite);
  Bitmap small(2, 2);
  small.fill(kBlack);
  // Of the four black pixels only the small picture's (0, 1) lands inside, at (3, 0). The others
  // fall above the target or to its right.
  target.draw(small, 3, -1);
  EXPECT_EQ(target.pixel(3, 0), kBlack);
  EXPECT_EQ(target.pixel(3, 1), kWhite);
  EXPECT_EQ(target.pixel(2, 0), kWhite);
  Bitmap copy = target;
  copy.setPixel(0, 0, kBlack);
  EXPECT_EQ(target.pixel(0, 0), kWhite);  // copies are independent
}

TEST(SamplePicture, IsColourfulAndDeterministic) {
  const Bitmap a = SamplePicture(), b = SamplePicture();
  ASSERT_EQ(a.width(), 256);
  ASSERT_EQ(a.height(), 192);
  EXPECT_EQ(a, b);
  std::set<uint32_t> colours;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) colours.insert(a.pixel(x, y).value);
  // Guards the value of the tests that use this picture: with few colours, a conversion fault in
  // some channel values could pass unseen.
  EXPECT_GT(colours.size(), 5000u);
}

}  // namespace
}  // namespace tavlin
