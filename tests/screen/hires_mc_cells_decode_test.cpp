// The screens of Timex hi-res and of MultiColor's 8x4 and 8x2 cells as the
// machine shows them, and how their files are told apart.
#include <gtest/gtest.h>

#include "screen/display_palette.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"
#include "screen/screen_mode.h"

namespace tavlin {
namespace {

TEST(NewModeFiles, ExtensionAndSizeTellTheMode) {
  struct Case {
    const char* extension;
    int64_t size;
    ScreenMode mode;
  };
  for (const Case& c : {Case{".scr", 6912, ScreenMode::Normal}, Case{".scr", 12289, ScreenMode::TimexHires},
                        Case{"SCR", 12289, ScreenMode::TimexHires}, Case{".scr", 12288, ScreenMode::Normal},
                        Case{".scr", -1, ScreenMode::Normal}, Case{".mc4", 7680, ScreenMode::MultiColor4},
                        Case{".mc2", 1, ScreenMode::MultiColor2}, Case{".mc", 12289, ScreenMode::MultiColor}}) {
    SCOPED_TRACE(std::string(c.extension) + " of " + std::to_string(c.size));
    EXPECT_EQ(ModeFromExtensionAndSize(c.extension, c.size), c.mode);
  }
  EXPECT_EQ(ModeFromExtension(".scr"), ScreenMode::Normal);
  EXPECT_EQ(ModeFromRawSize(12289), ScreenMode::TimexHires);
  EXPECT_EQ(ModeFromRawSize(7680), ScreenMode::MultiColor4);
  EXPECT_EQ(ModeFromRawSize(9216), ScreenMode::MultiColor2);
  EXPECT_EQ(ModeFromName("HIRES"), ScreenMode::TimexHires);
}

ColorRef Colour(int index) { return TavlinPalette().colours[size_t(index)]; }

TEST(NewModeDecode, HiresLinesTakeTheirBytesInTurnFromBothBitmaps) {
  ScreenBytes bytes;
  bytes.assign(size_t(kTimexHiresSize), 0);
  bytes[size_t(ScreenOffset(9, 1))] = 0x80;                // line 9, pixel 16
  bytes[size_t(kBitmapSize + ScreenOffset(9, 1))] = 0x01;  // line 9, pixel 31
  bytes.back() = TimexHiresPort(2);                        // red ink on cyan
  const Bitmap shown = DecodeScreen(ScreenMode::TimexHires, bytes);
  ASSERT_EQ(shown.width(), kHiresWidth);
  ASSERT_EQ(shown.height(), kScreenHeight);
  for (int x = 0; x < 40; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(shown.pixel(x, 9), Colour(x == 16 || x == 31 ? 10 : 13));
    EXPECT_EQ(shown.pixel(x, 8), Colour(13));
  }
}

TEST(NewModeDecode, AnAttributeRowColoursItsCellRowsLinesOnly) {
  for (const auto& [mode, height] : {std::pair{ScreenMode::MultiColor4, 4}, std::pair{ScreenMode::MultiColor2, 2}}) {
    SCOPED_TRACE(height);
    ScreenBytes bytes;
    bytes.assign(size_t(ModeInfo(mode).rawSize), 0x38);  // black ink on white paper
    for (int y = 0; y < kScreenHeight; ++y) bytes[size_t(PlainOffset(y, 3))] = 0xf0;
    bytes[size_t(kBitmapSize + 32 * 5 + 3)] = 0x42 | 5 << 3;  // cell row 5, column 3: bright red on cyan
    const Bitmap shown = DecodeScreen(mode, bytes);
    for (int y = 0; y < kScreenHeight; ++y) {
      const bool row5 = y / height == 5;
      EXPECT_EQ(shown.pixel(24, y), row5 ? Colour(10) : Colour(0)) << y;
      EXPECT_EQ(shown.pixel(31, y), row5 ? Colour(13) : Colour(7)) << y;
    }
  }
}

}  // namespace
}  // namespace tavlin
