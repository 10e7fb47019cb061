#include "convert/two_colour_reduction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlin {
namespace {

constexpr DitherMode kModes[] = {DitherMode::Nearest, DitherMode::FloydSteinberg, DitherMode::Stucki};

Bitmap Grey(int width, int height, uint8_t level) {
  Bitmap picture(width, height);
  picture.fill(ColorRef::fromRgb(level, level, level));
  return picture;
}

// Row y as '1' for white and '0' for black; anything else shows as '?'.
std::string Row(const Bitmap& picture, int y) {
  std::string row;
  for (int x = 0; x < picture.width(); ++x) {
    const ColorRef c = picture.pixel(x, y);
    row += c == kWhite ? '1' : c == kBlack ? '0' : '?';
  }
  return row;
}

// The first row that is not the alternating pattern starting with `first` at the left, or -1.
int FirstRowOffPattern(const Bitmap& picture, char first) {
  for (int y = 0; y < picture.height(); ++y) {
    const std::string row = Row(picture, y);
    for (int x = 0; x < picture.width(); ++x)
      if (row[size_t(x)] != ((x + y) % 2 == 0 ? first : char('0' + '1' - first))) return y;
  }
  return -1;
}

TEST(TwoColourReduction, NearestSplitsGreyAt128) {
  EXPECT_EQ(Row(ReduceToBlackWhite(Grey(16, 2, 128), DitherMode::Nearest), 1), std::string(16, '1'));
  EXPECT_EQ(Row(ReduceToBlackWhite(Grey(16, 2, 127), DitherMode::Nearest), 1), std::string(16, '0'));
}

TEST(TwoColourReduction, MidGreyAlternatesUntilTheErrorsDrift) {
  struct Case {
    DitherMode mode;
    int driftRow;  // for 128
  };
  for (const Case c : {Case{DitherMode::FloydSteinberg, 21}, Case{DitherMode::Stucki, 15}}) {
    const Bitmap light = ReduceToBlackWhite(Grey(256, 192, 128), c.mode);
    EXPECT_EQ(FirstRowOffPattern(light, '1'), c.driftRow) << int(c.mode);
    const Bitmap dark = ReduceToBlackWhite(Grey(256, 192, 127), c.mode);
    const int darkDrift = FirstRowOffPattern(dark, '0');
    EXPECT_TRUE(darkDrift == -1 || darkDrift >= 2) << int(c.mode) << ": " << darkDrift;
  }
}

TEST(TwoColourReduction, FloydSteinbergKeepsTheTopRowOfGrey64Black) {
  const Bitmap result = ReduceToBlackWhite(Grey(256, 4, 64), DitherMode::FloydSteinberg);
  EXPECT_EQ(Row(result, 0), std::string(256, '0'));
  EXPECT_NE(Row(result, 1).find('1'), std::string::npos);
}

TEST(TwoColourReduction, BlackAndWhiteMapToThemselves) {
  Bitmap picture(37, 23);
  unsigned seed = 12345;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      seed = seed * 1103515245u + 12345u;
      picture.setPixel(x, y, (seed >> 16) & 1 ? kWhite : kBlack);
    }
  for (const DitherMode mode : kModes) EXPECT_EQ(ReduceToBlackWhite(picture, mode), picture) << int(mode);
}

TEST(TwoColourReduction, ColourPictureInEveryMode) {
  const ColorRef rgb[5][7] = {
      {ColorRef::fromRgb(165, 77, 202), ColorRef::fromRgb(24, 37, 48), ColorRef::fromRgb(187, 29, 109),
       ColorRef::fromRgb(19, 44, 222), ColorRef::fromRgb(214, 35, 123), ColorRef::fromRgb(46, 217, 30),
       ColorRef::fromRgb(63, 114, 31)},
      {ColorRef::fromRgb(203, 25, 113), ColorRef::fromRgb(23, 68, 148), ColorRef::fromRgb(214, 73, 60),
       ColorRef::fromRgb(157, 92, 52), ColorRef::fromRgb(96, 190, 49), ColorRef::fromRgb(32, 30, 105),
       ColorRef::fromRgb(254, 218, 160)},
      {ColorRef::fromRgb(238, 232, 185), ColorRef::fromRgb(153, 127, 92), ColorRef::fromRgb(124, 41, 153),
       ColorRef::fromRgb(253, 175, 229), ColorRef::fromRgb(147, 37, 60), ColorRef::fromRgb(214, 84, 175),
       ColorRef::fromRgb(77, 250, 215)},
      {ColorRef::fromRgb(20, 39, 160), ColorRef::fromRgb(174, 179, 254), ColorRef::fromRgb(233, 35, 47),
       ColorRef::fromRgb(138, 242, 33), ColorRef::fromRgb(31, 158, 228), ColorRef::fromRgb(145, 197, 177),
       ColorRef::fromRgb(11, 236, 181)},
      {ColorRef::fromRgb(86, 59, 252), ColorRef::fromRgb(30, 111, 147), ColorRef::fromRgb(66, 126, 203),
       ColorRef::fromRgb(200, 254, 41), ColorRef::fromRgb(85, 229, 205), ColorRef::fromRgb(142, 70, 220),
       ColorRef::fromRgb(142, 212, 183)},
  };
  Bitmap picture(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) picture.setPixel(x, y, rgb[y][x]);
  struct Case {
    DitherMode mode;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {DitherMode::Nearest, {"0000010", "0000101", "1101011", "0101111", "0001101"}},
      {DitherMode::FloydSteinberg, {"0000101", "1010101", "1001010", "0101011", "0101101"}},
      {DitherMode::Stucki, {"0000010", "0011101", "1101011", "0101011", "0011101"}},
  };
  for (const Case& c : cases) {
    const Bitmap result = ReduceToBlackWhite(picture, c.mode);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(Row(result, y), c.rows[size_t(y)]) << int(c.mode) << ", row " << y;
  }
}

TEST(TwoColourReduction, OnePixelWidePassesErrorOnlyStraightDown) {
  const Bitmap column = Grey(1, 12, 100);
  auto read = [](const Bitmap& b) {
    std::string s;
    for (int y = 0; y < b.height(); ++y) s += Row(b, y);
    return s;
  };
  EXPECT_EQ(read(ReduceToBlackWhite(column, DitherMode::FloydSteinberg)), "010010010010");
  EXPECT_EQ(read(ReduceToBlackWhite(column, DitherMode::Stucki)), "001001001001");
  EXPECT_EQ(read(ReduceToBlackWhite(column, DitherMode::Nearest)), "000000000000");
}

TEST(TwoColourReduction, EmptyPicture) {
  for (const DitherMode mode : kModes) {
    EXPECT_TRUE(ReduceToBlackWhite(Bitmap(0, 3), mode).empty());
    EXPECT_TRUE(ReduceToBlackWhite(Bitmap(3, 0), mode).empty());
  }
}

}  // namespace
}  // namespace tavlin
