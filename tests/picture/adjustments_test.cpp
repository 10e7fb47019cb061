#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "picture/adjust_chain.h"
#include "picture/adjustments.h"
#include "picture/channel_tables.h"
#include "picture/pixel_buffer.h"
#include "picture/sample_picture.h"
#include "picture/saturation.h"

namespace tavlin {
namespace {

// A one-pixel-high buffer of `depth` bits holding the given colours.
PixelBuffer Pixels(int depth, const std::vector<PixelColour>& colours) {
  PixelBuffer buffer;
  buffer.allocate(int32_t(colours.size()), 1, 24);
  for (size_t i = 0; i < colours.size(); ++i) buffer.writePixel(0, int32_t(i), colours[i]);
  buffer.convertDepth(depth);
  return buffer;
}

TEST(ChannelTables, EntriesForSliderValues) {
  enum Kind { kBrightness, kContrast };
  const std::vector<int> brightAt{0, 1, 64, 127, 128, 200, 254, 255};
  const std::vector<int> contrastAt{0, 1, 63, 64, 65, 127, 128, 190, 191, 192, 254, 255};
  struct Case {
    Kind kind;
    int value;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {kBrightness, 1, {1, 2, 65, 128, 129, 201, 255, 255}},
      {kBrightness, 10, {10, 10, 71, 132, 133, 202, 255, 255}},
      {kBrightness, -1, {0, 1, 64, 127, 128, 200, 254, 255}},
      {kBrightness, -10, {0, 0, 61, 122, 123, 192, 245, 245}},
      {kBrightness, 128, {128, 128, 160, 191, 192, 228, 255, 255}},
      {kBrightness, -128, {0, 0, 32, 63, 64, 100, 127, 127}},
      {kContrast, 1, {0, 0, 62, 63, 64, 127, 128, 191, 192, 193, 255, 255}},
      {kContrast, 64, {0, 0, 0, 0, 2, 126, 129, 253, 255, 255, 255, 255}},
      {kContrast, -64, {64, 64, 95, 96, 96, 127, 128, 159, 159, 160, 191, 191}},
      {kContrast, -1, {1, 1, 63, 64, 65, 127, 128, 190, 191, 192, 254, 254}},
  };
  for (const Case& c : cases) {
    const bool bright = c.kind == kBrightness;
    const ChannelTable table = bright ? BrightnessTable(c.value) : ContrastTable(c.value);
    const std::vector<int>& at = bright ? brightAt : contrastAt;
    for (size_t i = 0; i < at.size(); ++i)
      EXPECT_EQ(table[size_t(at[i])], c.expected[i])
          << (bright ? "brightness " : "contrast ") << c.value << ", entry " << at[i];
  }
  for (const int a : {127, 128}) {
    const ChannelTable table = ContrastTable(a);
    for (int v = 0; v < 256; ++v) EXPECT_EQ(table[size_t(v)], v < 128 ? 0 : 255) << "contrast " << a << ", " << v;
  }
  for (const uint8_t entry : ContrastTable(-128)) EXPECT_EQ(entry, 128);
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(BrightnessTable(0)[size_t(v)], v);
    EXPECT_EQ(ContrastTable(0)[size_t(v)], v);
  }
}

TEST(ChannelTables, FillRampWritesNothingForAnEmptyOrBackwardRange) {
  ChannelTable table;
  table.fill(7);
  FillRamp(table, 10, 0, 10, 255);
  FillRamp(table, 200, 0, 100, 255);
  for (const uint8_t entry : table) EXPECT_EQ(entry, 7);
  FillRamp(table, 100, 50, 110, 60);
  EXPECT_EQ(table[99], 7);
  EXPECT_EQ(table[100], 50);
  EXPECT_EQ(table[110], 60);
  EXPECT_EQ(table[111], 7);
}

TEST(ChannelTables, Addition) {
  EXPECT_EQ(AdditionTable(100)[50], 150);
  EXPECT_EQ(AdditionTable(100)[200], 255);
  EXPECT_EQ(AdditionTable(-100)[50], 0);
  EXPECT_EQ(AdditionTable(-100)[200], 100);
  EXPECT_EQ(AdditionTable(-255)[255], 0);
  EXPECT_EQ(AdditionTable(255)[0], 255);
}

TEST(ChannelTables, EachChannelGoesThroughItsOwnTable) {
  for (const int depth : {24, 32}) {
    PixelBuffer buffer = Pixels(depth, {PixelColour::fromRgb(50, 100, 200), PixelColour::fromRgb(200, 50, 100)});
    ApplyAddition(buffer, 1, 20, -100);
    EXPECT_EQ(buffer.readPixel(0, 0), PixelColour::fromRgb(51, 120, 100)) << depth;
    EXPECT_EQ(buffer.readPixel(0, 1), PixelColour::fromRgb(201, 70, 0)) << depth;
  }
}

TEST(ChannelTables, SixteenBitsWidenLookUpAndCutBack) {
  // Red 64 is stored as 5-bit 8, widened to 66; brightness 10 maps 66 to 73,
  // stored as 9 and read back as 74.
  PixelBuffer buffer = Pixels(16, {PixelColour::fromRgb(64, 255, 0), PixelColour::fromRgb(7, 8, 16)});
  ApplyBrightness(buffer, 10, 0, -128);
  EXPECT_EQ(buffer.readPixel(0, 0), PixelColour::fromRgb(74, 255, 0));
  const unsigned word = buffer.bits()[0] | buffer.bits()[1] << 8;
  EXPECT_EQ(word, 9u << 10 | 31u << 5 | 0u);
  EXPECT_EQ(buffer.readPixel(0, 1), PixelColour::fromRgb(8, 8, 8));

  // Bit 15 holds no channel; it comes out clear.
  buffer.fill(0xFC00);
  ApplyAddition(buffer, 0, 0, 0);
  EXPECT_EQ(buffer.bits()[1], 0x7C);
  EXPECT_EQ(buffer.bits()[0], 0x00);
}

TEST(Saturation, MovesChannelsAroundTheGrey) {
  struct Case {
    int amount;
    PixelColour expected;
  };
  for (const Case c : {Case{255, PixelColour::fromRgb(51, 101, 201)}, Case{0, PixelColour::fromRgb(117, 117, 117)},
                       Case{-255, PixelColour::fromRgb(183, 133, 33)}, Case{128, PixelColour::fromRgb(84, 109, 159)}}) {
    for (const int depth : {24, 32}) {
      PixelBuffer buffer = Pixels(depth, {PixelColour::fromRgb(50, 100, 200), PixelColour::fromRgb(0, 0, 0),
                                    PixelColour::fromRgb(255, 255, 255)});
      ApplySaturation(buffer, c.amount);
      EXPECT_EQ(buffer.readPixel(0, 0), c.expected) << "amount " << c.amount << " at " << depth;
      EXPECT_EQ(buffer.readPixel(0, 1), PixelColour::fromRgb(1, 1, 1)) << "black at " << c.amount;
      if (c.amount >= 0) {
        EXPECT_EQ(buffer.readPixel(0, 2), PixelColour::fromRgb(255, 255, 255)) << c.amount;
      }
    }
  }
}

TEST(Saturation, SixteenBits) {
  // (50, 100, 200) is stored as 5-bit (6, 12, 25), widened to (49, 99, 206);
  // their grey 119 is stored as 14 and read back as 115.
  PixelBuffer buffer = Pixels(16, {PixelColour::fromRgb(50, 100, 200)});
  ApplySaturation(buffer, 0);
  EXPECT_EQ(buffer.readPixel(0, 0), PixelColour::fromRgb(115, 115, 115));
}

TEST(Adjustments, FourthByteAtThirtyTwoBitsIsLeftAlone) {
  PixelBuffer buffer = Pixels(32, {PixelColour::fromRgb(50, 100, 200), PixelColour::fromRgb(1, 2, 3)});
  buffer.bits()[3] = 0xAB;
  buffer.bits()[7] = 0x5C;
  ApplyBrightness(buffer, 10, 10, 10);
  ApplyContrast(buffer, 64, 64, 64);
  ApplySaturation(buffer, -255);
  ApplyAddition(buffer, 255, 255, 255);
  EXPECT_EQ(buffer.bits()[3], 0xAB);
  EXPECT_EQ(buffer.bits()[7], 0x5C);
  EXPECT_EQ(buffer.readPixel(0, 0), PixelColour::fromRgb(255, 255, 255));
}

TEST(AdjustPicture, RunsBrightnessContrastSaturationAdditionInOrder) {
  Bitmap source(3, 2);
  source.fill(ColorRef::fromRgb(50, 100, 200));
  Adjustments values;
  values.brightR = 10;
  values.contrastG = -64;
  values.saturation = 128;
  values.addition = 20;
  struct Case {
    int depth;
    ColorRef expected;
  };
  for (const Case c : {Case{24, ColorRef::fromRgb(112, 140, 183)}, Case{32, ColorRef::fromRgb(112, 140, 183)},
                       Case{16, ColorRef::fromRgb(107, 140, 189)}}) {
    const Bitmap working = AdjustPicture(source, values, c.depth);
    ASSERT_EQ(working.width(), 3);
    ASSERT_EQ(working.height(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(working.pixel(x, y), c.expected) << c.depth << " at " << x << "," << y;
  }
}

TEST(AdjustPicture, GivesWhatTheFourStepsGiveOneAfterTheOther) {
  const Bitmap source = SamplePicture();
  Adjustments values;
  values.brightR = -20;
  values.brightB = 40;
  values.contrastR = 30;
  values.contrastG = -50;
  values.saturation = -90;
  values.addition = 12;
  for (const int depth : {16, 24, 32}) {
    PixelBuffer buffer;
    buffer.loadFromBitmap(source);
    buffer.convertDepth(depth);
    ApplyBrightness(buffer, values.brightR, values.brightG, values.brightB);
    ApplyContrast(buffer, values.contrastR, values.contrastG, values.contrastB);
    ApplySaturation(buffer, values.saturation);
    ApplyAddition(buffer, values.addition, values.addition, values.addition);
    Bitmap expected(256, 192);
    buffer.drawTo(expected, 0, 0);
    EXPECT_EQ(AdjustPicture(source, values, depth), expected) << depth;
  }
  EXPECT_THROW(AdjustPicture(source, values, 8), std::invalid_argument);
}

TEST(AdjustPicture, StartValuesRaiseEveryChannelByOne) {
  const Bitmap source = SamplePicture();
  const Bitmap working = AdjustPicture(source, Adjustments{}, 32);
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      const ColorRef s = source.pixel(x, y), w = working.pixel(x, y);
      ASSERT_EQ(w, ColorRef::fromRgb(uint8_t(std::min(s.red() + 1, 255)), uint8_t(std::min(s.green() + 1, 255)),
                                     uint8_t(std::min(s.blue() + 1, 255))))
          << x << "," << y;
    }
}

TEST(AdjustPicture, MovingAValueAndBackRestoresThePicture) {
  const Bitmap source = SamplePicture();
  Adjustments values;
  values.contrastB = 30;
  values.saturation = 100;
  for (const int depth : {16, 24}) {
    const Bitmap before = AdjustPicture(source, values, depth);
    Adjustments moved = values;
    moved.brightR = 10;
    EXPECT_NE(AdjustPicture(source, moved, depth), before) << depth;
    EXPECT_EQ(AdjustPicture(source, values, depth), before) << depth;
  }
}

}  // namespace
}  // namespace tavlin
