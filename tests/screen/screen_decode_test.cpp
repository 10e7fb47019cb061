#include "screen/screen_decode.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "screen/layout.h"

namespace tavlin {
namespace {

constexpr ColorRef Rgb(int r, int g, int b) { return ColorRef::fromRgb(uint8_t(r), uint8_t(g), uint8_t(b)); }

ScreenBytes Filled(int size, uint8_t value) {
  ScreenBytes list;
  list.assign(size_t(size), value);
  return list;
}

// A Normal screen with every bitmap byte `pixels` and every attribute `attribute`.
ScreenBytes UniformScreen(uint8_t pixels, uint8_t attribute) {
  ScreenBytes list = Filled(kBitmapSize, pixels);
  list.resize(kScreenSize, attribute);
  return list;
}

bool AllPixels(const Bitmap& b, ColorRef c) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) != c) return false;
  return true;
}

TEST(DecodeScreen, NormalUniformScreens) {
  struct Case {
    uint8_t pixels, attribute;
    ColorRef shown;
  };
  for (const Case k : {Case{255, 71, Rgb(254, 254, 254)}, Case{0, 71, kBlack}, Case{255, 2, Rgb(128, 0, 0)},
                       Case{255, 66, Rgb(254, 0, 0)}, Case{255, 2 | 0x80, Rgb(128, 0, 0)},
                       Case{0, 0x38 | 0x80, Rgb(128, 128, 128)}}) {
    const Bitmap preview = DecodeScreen(ScreenMode::Normal, UniformScreen(k.pixels, k.attribute));
    ASSERT_EQ(preview.width(), 256);
    ASSERT_EQ(preview.height(), 192);
    EXPECT_TRUE(AllPixels(preview, k.shown)) << "pixels " << int(k.pixels) << " attribute " << int(k.attribute);
  }
}

TEST(DecodeScreen, NormalFindsBitmapAndAttributeOfEachCell) {
  ScreenBytes list = UniformScreen(0, 0x38);  // white paper everywhere
  list[size_t(ScreenOffset(9, 3))] = 0x81;
  list[size_t(AttributeOffset(1, 3))] = 0x02 | 0x30;  // red ink on yellow paper
  const Bitmap preview = DecodeScreen(ScreenMode::Normal, list);
  EXPECT_EQ(preview.pixel(24, 9), Rgb(128, 0, 0));
  EXPECT_EQ(preview.pixel(31, 9), Rgb(128, 0, 0));
  EXPECT_EQ(preview.pixel(25, 9), Rgb(128, 128, 0));
  EXPECT_EQ(preview.pixel(24, 8), Rgb(128, 128, 0));
  EXPECT_EQ(preview.pixel(24, 16), Rgb(128, 128, 128));
}

TEST(DecodeScreen, GigaScreenBlueInkPlusBlackPaper) {
  ScreenBytes list = Filled(kGigaScreenSize, 0);
  list[size_t(AttributeOffset(0, 0))] = 1;
  list[size_t(kScreenSize + AttributeOffset(0, 0))] = 1;
  list[0] = 0x80;  // first screen's bit set at (0, 0), the second's clear
  EXPECT_EQ(DecodeScreen(ScreenMode::GigaScreen, list).pixel(0, 0), Rgb(0, 0, 64));
}

// Four pixels of one cell take the four colour numbers: ink and paper of the first
// screen each mixed with ink and paper of the second.
void ExpectFourMixes(ScreenMode mode, int secondScreen, int bitmapOffset, int attributeOffset, int y) {
  ScreenBytes list = Filled(2 * secondScreen, 0);
  list[size_t(attributeOffset)] = 2 | (1 << 3);                  // red ink, blue paper
  list[size_t(secondScreen + attributeOffset)] = 4 | (7 << 3);   // green ink, white paper
  list[size_t(bitmapOffset)] = 0b1010'0000;
  list[size_t(secondScreen + bitmapOffset)] = 0b1100'0000;
  const Bitmap preview = DecodeScreen(mode, list);
  EXPECT_EQ(preview.pixel(0, y), Rgb(64, 64, 0));    // ink + ink
  EXPECT_EQ(preview.pixel(1, y), Rgb(0, 64, 64));    // paper + ink
  EXPECT_EQ(preview.pixel(2, y), Rgb(128, 64, 64));  // ink + paper
  EXPECT_EQ(preview.pixel(3, y), Rgb(64, 64, 128));  // paper + paper
}

TEST(DecodeScreen, TwoScreenColourNumbers) {
  ExpectFourMixes(ScreenMode::GigaScreen, kScreenSize, ScreenOffset(13, 0), AttributeOffset(1, 0), 13);
  ExpectFourMixes(ScreenMode::DoubleMultiColor, kMultiColorSize, PlainOffset(13, 0), kBitmapSize + PlainOffset(13, 0),
                  13);
}

TEST(DecodeScreen, IdenticalGigaScreensShowTheNormalPreview) {
  ScreenBytes screen;
  for (int i = 0; i < kScreenSize; ++i) screen.push_back(uint8_t((i * 37 + i / 91) ^ (i >> 3)));
  ScreenBytes twice = screen;
  twice.insert(twice.end(), screen.begin(), screen.end());
  EXPECT_EQ(DecodeScreen(ScreenMode::GigaScreen, twice), DecodeScreen(ScreenMode::Normal, screen));
}

TEST(DecodeScreen, MultiColorAttributePerLine) {
  ScreenBytes list = Filled(kBitmapSize, 0);
  list.resize(kMultiColorSize, 0x38);  // white paper on every other line
  list[size_t(kBitmapSize + 32 * 5)] = 2;
  list[size_t(32 * 5)] = 128;
  const Bitmap preview = DecodeScreen(ScreenMode::MultiColor, list);
  EXPECT_EQ(preview.pixel(0, 5), Rgb(128, 0, 0));
  for (int x = 1; x < 8; ++x) EXPECT_EQ(preview.pixel(x, 5), kBlack) << x;
  EXPECT_EQ(preview.pixel(8, 5), Rgb(128, 128, 128));
  EXPECT_EQ(preview.pixel(0, 4), Rgb(128, 128, 128));
  EXPECT_EQ(preview.pixel(0, 6), Rgb(128, 128, 128));
}

TEST(DecodeScreen, MissingBytesReadAsZero) {
  ScreenBytes bitmapOnly = Filled(kBitmapSize, 255);  // attributes missing: black ink on black paper
  for (ScreenMode mode : {ScreenMode::Normal, ScreenMode::GigaScreen, ScreenMode::MultiColor,
                          ScreenMode::DoubleMultiColor, ScreenMode::ThreeColor})
    EXPECT_TRUE(AllPixels(DecodeScreen(mode, bitmapOnly), mode == ScreenMode::ThreeColor ? Rgb(255, 0, 0) : kBlack))
        << ModeInfo(mode).name;
}

TEST(DecodeScreen, ThreeColorPlanesAreRedGreenBlue) {
  ScreenBytes list = Filled(kThreeColorSize, 0);
  std::fill_n(list.begin(), kBitmapSize, 255);  // red everywhere
  list[2 * kBitmapSize + 256] = 0x80;          // blue at (0, 1)
  list[kBitmapSize + 31] = 0x01;               // green at (255, 0)
  const Bitmap preview = DecodeScreen(ScreenMode::ThreeColor, list);
  EXPECT_EQ(preview.pixel(0, 1), Rgb(255, 0, 255));
  EXPECT_EQ(preview.pixel(255, 0), Rgb(255, 255, 0));
  EXPECT_EQ(preview.pixel(0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(preview.pixel(1, 1), Rgb(255, 0, 0));
}

TEST(DecodeScreen, ThreeColorShowsOnlyCompletedPlanes) {
  ScreenBytes list = Filled(2 * kBitmapSize - 1, 255);  // red whole, green one byte short
  EXPECT_TRUE(AllPixels(DecodeScreen(ScreenMode::ThreeColor, list), Rgb(255, 0, 0)));
  list.push_back(255);
  EXPECT_TRUE(AllPixels(DecodeScreen(ScreenMode::ThreeColor, list), Rgb(255, 255, 0)));
  EXPECT_TRUE(AllPixels(DecodeScreen(ScreenMode::ThreeColor, ScreenBytes()), kBlack));
}

}  // namespace
}  // namespace tavlin
