#include "picture/resample.h"

#include <gtest/gtest.h>

#include <random>

namespace tavlin {
namespace {

// The bilinear resampling written out pixel by pixel, as plainly as possible,
// to hold the row loops of ResampleInto against.
uint32_t Reference(const PixelBuffer& s, int dw, int dh, int row, int col, int channel) {
  const int64_t sw = s.width(), sh = s.height();
  const uint32_t xstep = uint32_t((sw - 1) * 65536 / dw), ystep = uint32_t((sh - 1) * 65536 / dh);
  const uint32_t sy = uint32_t(row) * ystep, sx = uint32_t(col) * xstep;
  const uint32_t y0 = sy >> 16, y1 = y0 < sh - 1 ? y0 + 1 : y0, fy = sy & 0xFFFF;
  const uint32_t x0 = sx >> 16, fx = sx & 0xFFFF;
  const uint32_t wy0 = 65536 - fy, wy1 = fy + 1;
  const uint32_t w01 = uint32_t(uint64_t(wy0) * fx >> 16), w00 = wy0 - w01;
  const uint32_t w11 = uint32_t(uint64_t(wy1) * fx >> 16), w10 = wy1 - w11;
  auto value = [&](uint32_t y, uint32_t x) -> uint64_t {
    if (s.depth() == 16) {
      const uint8_t* p = s.rowBits(int(y)) + 2 * x;
      return ((p[0] | p[1] << 8) >> (5 * channel) & 31) * 8;
    }
    return s.rowBits(int(y))[x * (s.depth() / 8) + channel];
  };
  uint64_t sum = value(y0, x0) * w00 + value(y1, x0) * w10;
  if (fx) sum += value(y0, x0 + 1) * w01 + value(y1, x0 + 1) * w11;
  return uint32_t(sum >> 16);
}

PixelBuffer Random(int w, int h, int depth, unsigned seed) {
  std::mt19937 rng(seed);
  PixelBuffer buffer;
  buffer.allocate(w, h, depth);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) buffer.writePixel(r, c, PixelColour{uint32_t(rng())});
  return buffer;
}

TEST(ResampleInto, MatchesThePixelByPixelDefinitionAtEveryDepth) {
  struct Size {
    int sw, sh, dw, dh;
  };
  for (int depth : {16, 24, 32})
    for (const Size z : {Size{37, 23, 256, 159}, Size{600, 17, 256, 7}, Size{256, 192, 256, 192},
                         Size{5, 300, 256, 999}, Size{1, 4, 256, 9}, Size{9, 1, 256, 3}}) {
      SCOPED_TRACE(::testing::Message() << depth << " bits, " << z.sw << "x" << z.sh << " -> " << z.dw << "x" << z.dh);
      const PixelBuffer source = Random(z.sw, z.sh, depth, unsigned(z.sw * 7 + depth));
      PixelBuffer dest;
      dest.allocate(z.dw, z.dh, depth);
      ResampleInto(source, dest);
      int bad = 0;
      for (int r = 0; r < z.dh && bad < 5; ++r)
        for (int c = 0; c < z.dw && bad < 5; ++c)
          for (int k = 0; k < 3; ++k) {
            const uint32_t want = Reference(source, z.dw, z.dh, r, c, k);
            const uint32_t got = depth == 16
                                     ? ((dest.rowBits(r)[2 * c] | dest.rowBits(r)[2 * c + 1] << 8) >> (5 * k) & 31)
                                     : dest.rowBits(r)[c * (depth / 8) + k];
            if (got != (depth == 16 ? want / 8 : want)) {
              ADD_FAILURE() << "row " << r << " column " << c << " channel " << k << ": " << got << ", want " << want;
              ++bad;
            }
          }
      if (depth == 16) {  // bit 15 stays clear
        for (int c = 0; c < z.dw; ++c) EXPECT_EQ(dest.rowBits(0)[2 * c + 1] & 0x80, 0);
      }
    }
}

TEST(ResampleInto, WideningTwoColumnsToFour) {
  for (int depth : {24, 32}) {
    PixelBuffer source;
    source.allocate(2, 2, depth);
    for (int r = 0; r < 2; ++r) source.writePixel(r, 1, PixelColour{0xFFFFFF});
    PixelBuffer dest;
    dest.allocate(4, 2, depth);
    ResampleInto(source, dest);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 4; ++c) {
        const uint8_t expected = uint8_t(std::array{0, 63, 127, 191}[c]);
        EXPECT_EQ(dest.readPixel(r, c), PixelColour::fromRgb(expected, expected, expected))
            << depth << " " << r << " " << c;
      }
  }
  // At 16 bits 31 is first moved up to 248: 0, 62, 124 and 186, put back as 0, 7, 15, 23.
  PixelBuffer source;
  source.allocate(2, 2, 16);
  for (int r = 0; r < 2; ++r) source.writePixel(r, 1, PixelColour{0xFFFFFF});
  PixelBuffer dest;
  dest.allocate(4, 2, 16);
  ResampleInto(source, dest);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      const unsigned v = std::array{0u, 7u, 15u, 23u}[c];
      EXPECT_EQ(dest.rowBits(r)[2 * c] | dest.rowBits(r)[2 * c + 1] << 8, int(v << 10 | v << 5 | v)) << r << " " << c;
    }
}

TEST(ResampleInto, FourthByteAndRowPaddingAreNotWritten) {
  PixelBuffer source = Random(7, 5, 32, 1);
  PixelBuffer dest;
  dest.allocate(255, 3, 32);
  dest.fill(0xAB000000);
  ResampleInto(source, dest);
  for (int c = 0; c < 255; ++c) EXPECT_EQ(dest.rowBits(1)[4 * c + 3], 0xAB);
  PixelBuffer source24 = Random(7, 5, 24, 2);
  PixelBuffer dest24;
  dest24.allocate(255, 3, 24);
  dest24.fill(0x777777);
  for (int r = 0; r < 3; ++r) std::fill_n(dest24.rowBits(r) + 765, 3, uint8_t(0x5A));
  ResampleInto(source24, dest24);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(dest24.rowBits(r)[766], 0x5A);
}

TEST(ResampleInto, OnePixelWideSourceRepeatsItsColumn) {
  PixelBuffer source;
  source.allocate(1, 3, 24);
  for (int r = 0; r < 3; ++r) source.writePixel(r, 0, PixelColour::fromRgb(uint8_t(10 + 100 * r), 7, 200));
  PixelBuffer dest;
  dest.allocate(256, 3, 24);
  ResampleInto(source, dest);
  for (int r = 0; r < 3; ++r)
    for (int c = 1; c < 256; ++c) EXPECT_EQ(dest.readPixel(r, c), dest.readPixel(r, 0)) << r << " " << c;
  EXPECT_EQ(dest.readPixel(0, 0), PixelColour::fromRgb(10, 7, 200));
}

TEST(ResampleRowsInto, ABandEqualsThoseRowsOfTheWholeResult) {
  const PixelBuffer source = Random(13, 40, 24, 3);
  PixelBuffer whole;
  whole.allocate(256, 300, 24);
  ResampleInto(source, whole);
  PixelBuffer band;
  band.allocate(256, 50, 24);
  ResampleRowsInto(source, band, 300, 123);
  for (int r = 0; r < 50; ++r)
    EXPECT_TRUE(std::equal(band.rowBits(r), band.rowBits(r) + 768, whole.rowBits(123 + r))) << "row " << r;
  EXPECT_THROW(ResampleRowsInto(source, band, 300, 251), std::invalid_argument);
}

}  // namespace
}  // namespace tavlin
