#include "screen/layout.h"

#include <gtest/gtest.h>

#include "screen/screen_bytes.h"
#include "screen/palette.h"
#include "screen/screen_mode.h"

namespace tavlin {
namespace {

TEST(ScreenOffset, InterleavedLineAddresses) {
  struct Case {
    int y, c, offset;
  };
  for (const Case k : {Case{0, 0, 0}, Case{1, 0, 256}, Case{7, 0, 1792}, Case{8, 0, 32}, Case{56, 0, 224},
                       Case{63, 31, 2047}, Case{64, 0, 2048}, Case{191, 31, 6143}})
    EXPECT_EQ(ScreenOffset(k.y, k.c), k.offset) << "y " << k.y << " c " << k.c;
}

TEST(ScreenOffset, VisitsEveryBitmapByteOnce) {
  std::vector<int> seen(kBitmapSize, 0);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int c = 0; c < kByteColumns; ++c) ++seen[size_t(ScreenOffset(y, c))];
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), kBitmapSize);
}

TEST(Attribute, DecodesInkPaperWithBrightAndIgnoresFlash) {
  EXPECT_EQ(InkIndex(71), 15);
  EXPECT_EQ(PaperIndex(71), 8);
  EXPECT_EQ(InkIndex(199), 15);  // flash set
  EXPECT_EQ(PaperIndex(199), 8);
  EXPECT_EQ(InkIndex(0x38), 0);
  EXPECT_EQ(PaperIndex(0x38), 7);
  EXPECT_EQ(InkIndex(0x68), 8);
  EXPECT_EQ(PaperIndex(0x68), 13);
}

TEST(Palette, OneAndTwoScreenColours) {
  EXPECT_EQ(OneScreenColour(8), kBlack);
  EXPECT_EQ(OneScreenColour(0), kBlack);
  EXPECT_EQ(OneScreenColour(15), ColorRef::fromRgb(254, 254, 254));
  EXPECT_EQ(OneScreenColour(2), ColorRef::fromRgb(128, 0, 0));
  EXPECT_EQ(OneScreenColour(10), ColorRef::fromRgb(254, 0, 0));
  EXPECT_EQ(TwoScreenColour(1, 0), ColorRef::fromRgb(0, 0, 64));
  EXPECT_EQ(TwoScreenColour(7, 15), ColorRef::fromRgb(191, 191, 191));
  EXPECT_EQ(OneScreenColour(4).value, 128u * 256);  // green, red in the low byte
}

TEST(ByteList, GetOutsideIsZeroAndClearEmpties) {
  ScreenBytes list;
  EXPECT_EQ(int(list.size()), 0);
  EXPECT_EQ(ByteAt(list, 0), 0);
  list.push_back(7);
  list.push_back(200);
  EXPECT_EQ(int(list.size()), 2);
  EXPECT_EQ(ByteAt(list, 1), 200);
  EXPECT_EQ(ByteAt(list, 2), 0);
  EXPECT_EQ(ByteAt(list, -1), 0);
  list.clear();
  EXPECT_EQ(int(list.size()), 0);
  EXPECT_EQ(ByteAt(list, 0), 0);
}

TEST(ScreenModes, NamesAndExtensions) {
  EXPECT_EQ(ModeFromExtension(".scr"), ScreenMode::Normal);
  EXPECT_EQ(ModeFromExtension(".IMG"), ScreenMode::GigaScreen);
  EXPECT_EQ(ModeFromExtension("gsc"), ScreenMode::GigaScreen);
  EXPECT_EQ(ModeFromExtension(".Mc"), ScreenMode::MultiColor);
  EXPECT_EQ(ModeFromExtension(".mcx"), ScreenMode::DoubleMultiColor);
  EXPECT_EQ(ModeFromExtension(".rgb"), ScreenMode::ThreeColor);
  EXPECT_EQ(ModeFromExtension(".png"), std::nullopt);
  EXPECT_EQ(ModeFromExtension(""), std::nullopt);
  EXPECT_EQ(ModeFromName("GS"), ScreenMode::GigaScreen);
  EXPECT_EQ(ModeFromName("x"), std::nullopt);
  EXPECT_EQ(ModeInfo(ScreenMode::DoubleMultiColor).rawSize, 24576);
}

}  // namespace
}  // namespace tavlin
