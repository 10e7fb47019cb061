// Timex hi-res and MultiColor of 8x4 and 8x2 cells: their whole outputs on
// fixed pictures, the ink pair and the column order of hi-res, and the cell
// height of the MultiColor converters.
#include <gtest/gtest.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "convert/convert_hires.h"
#include "convert/convert_test_util.h"
#include "convert/photo_pictures.h"
#include "convert/pictures.h"
#include "picture/sample_picture.h"
#include "screen/display_palette.h"
#include "screen/layout.h"
#include "support/error_of.h"
#include "support/fnv1a.h"

namespace tavlin {
namespace {

struct Lock {
  const char* picture;
  ScreenMode mode;
  int top;  // slider value
  DitherMode dither;
  uint64_t bytes, preview;
};

// Recorded once the previews had been looked at; never changed to make a test pass.
constexpr Lock kLocks[] = {
    {"sample", ScreenMode::TimexHires, 75, DitherMode::Stucki, 0x1f75d7c4bb15811bu, 0x0073f0d4a479d2a1u},
    {"sample", ScreenMode::TimexHires, 75, DitherMode::FloydSteinberg, 0x3612d96d64fae440u, 0x28c19f2b9d55a2a1u},
    {"sample", ScreenMode::TimexHires, 75, DitherMode::Nearest, 0x92e6b62687a0f845u, 0xddfa0482b9f2ee5fu},
    {"sample", ScreenMode::MultiColor4, 0, DitherMode::Stucki, 0xdcba5695e8cae789u, 0x551e799f516cd6cau},
    {"sample", ScreenMode::MultiColor4, 75, DitherMode::Stucki, 0x26eb2aadfd833237u, 0xb19335faa12671c4u},
    {"sample", ScreenMode::MultiColor2, 0, DitherMode::Stucki, 0xacb99f3ea3bec3c5u, 0xa90e9652898d30d0u},
    {"sample", ScreenMode::MultiColor2, 75, DitherMode::Stucki, 0x6d190efd8576f474u, 0x1f2786e258d3c4f6u},
    {"portrait", ScreenMode::TimexHires, 75, DitherMode::Stucki, 0xd6d881571e89bbacu, 0x497a8cea47eecca1u},
    {"portrait", ScreenMode::TimexHires, 75, DitherMode::FloydSteinberg, 0x61b5e94c4302c98bu, 0xc0fa85322006a45fu},
    {"portrait", ScreenMode::TimexHires, 75, DitherMode::Nearest, 0x53935279278431deu, 0x4b9e605b1eccb25fu},
    {"portrait", ScreenMode::MultiColor4, 0, DitherMode::Stucki, 0x9ed0c3da1ea61f8bu, 0x59317247692cc16eu},
    {"portrait", ScreenMode::MultiColor4, 75, DitherMode::Stucki, 0x4172ddec04b34776u, 0xcd39abc71ad9c0b0u},
    {"portrait", ScreenMode::MultiColor2, 0, DitherMode::Stucki, 0x5bc27c19801eb88bu, 0x661ef108725c23b4u},
    {"portrait", ScreenMode::MultiColor2, 75, DitherMode::Stucki, 0x6ba1c5d517ca60e7u, 0xba9e348c9ea30d5cu},
    {"noise", ScreenMode::TimexHires, 75, DitherMode::Stucki, 0x60ddba23de2cf209u, 0x0e9f57e35d78925fu},
    {"noise", ScreenMode::TimexHires, 75, DitherMode::FloydSteinberg, 0x0be0da7590c3f128u, 0x15589034720344a1u},
    {"noise", ScreenMode::TimexHires, 75, DitherMode::Nearest, 0xa984bb5fd44f873du, 0x8be69d9e6eb6445fu},
    {"noise", ScreenMode::MultiColor4, 0, DitherMode::Stucki, 0x74e35f7b9abeea49u, 0x82b79aed91238becu},
    {"noise", ScreenMode::MultiColor4, 75, DitherMode::Stucki, 0x0dba83f01b33329cu, 0xbb761b5dd85c560eu},
    {"noise", ScreenMode::MultiColor2, 0, DitherMode::Stucki, 0xc7b0bd36cee05c91u, 0xf3c0272151be0418u},
    {"noise", ScreenMode::MultiColor2, 75, DitherMode::Stucki, 0x99195c26ffbcfb12u, 0x7f00fa233a7894a8u},
};

Bitmap Picture(const std::string& name) {
  if (name == "sample") return SamplePicture();
  if (name == "portrait") return PortraitPicture();
  return NoisePicture();
}

TEST(NewModeLocks, BytesAndPreviewAsRecorded) {
  for (const Lock& lock : kLocks) {
    const std::atomic<double> top{TopPriorityFactor(lock.top)};
    ConvertOptions options;
    options.topPriority = &top;
    options.ditherMode = lock.dither;
    const ConvertResult result = Convert(lock.mode, Picture(lock.picture), options);
    const uint64_t bytes = test::HashBytes(result.bytes), preview = test::HashBitmap(result.preview);
    char line[200];
    std::snprintf(line, sizeof line, "0x%016" PRIx64 "u, 0x%016" PRIx64 "u", bytes, preview);
    const std::string what = std::string(lock.picture) + " as " + std::string(ModeInfo(lock.mode).name);
    EXPECT_EQ(bytes, lock.bytes) << what << ": bytes changed; the conversion gives\n" << line;
    EXPECT_EQ(preview, lock.preview) << what << ": preview changed; the conversion gives\n" << line;
  }
}

// A colour of the palette as a picture shows it.
ColorRef Palette(int index) { return TavlinPalette().colours[size_t(index)]; }

TEST(TimexHires, AColourOfAPairGivesThatPairAndItsSide) {
  struct Case {
    int colour;  // palette index
    int ink;
    uint8_t bits;  // every bitmap byte
  };
  for (const Case& c : {Case{9, 1, 0xff}, Case{14, 1, 0x00}, Case{10, 2, 0xff}, Case{13, 2, 0x00},
                        Case{11, 3, 0xff}, Case{12, 3, 0x00}, Case{8, 0, 0xff}, Case{15, 0, 0x00}}) {
    SCOPED_TRACE("palette colour " + std::to_string(c.colour));
    const ConvertResult result = ConvertTimexHires(UniformPicture(Palette(c.colour)));
    ASSERT_EQ(int(result.bytes.size()), kTimexHiresSize);
    EXPECT_EQ(result.bytes.back(), TimexHiresPort(c.ink));
    EXPECT_EQ(std::vector<uint8_t>(result.bytes.begin(), result.bytes.end() - 1),
              std::vector<uint8_t>(size_t(2 * kBitmapSize), c.bits));
  }
}

TEST(TimexHires, ByteColumnsAlternateBetweenTheTwoBitmaps) {
  // Black then white in runs of eight hi-res pixels: from a 512-pixel picture,
  // and from a 256-pixel one whose pixels cover two hi-res pixels each.
  Bitmap wide(kHiresWidth, kScreenHeight), narrow(kScreenWidth, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kHiresWidth; ++x) wide.setPixel(x, y, Palette(x % 16 < 8 ? 8 : 15));
    for (int x = 0; x < kScreenWidth; ++x) narrow.setPixel(x, y, Palette(x % 8 < 4 ? 8 : 15));
  }
  std::vector<uint8_t> expected(size_t(kBitmapSize), 0xff);
  expected.resize(size_t(2 * kBitmapSize), 0x00);
  expected.push_back(TimexHiresPort(0));
  ConvertOptions nearest;
  nearest.ditherMode = DitherMode::Nearest;
  EXPECT_EQ(ConvertTimexHires(wide, nearest).bytes, expected);
  EXPECT_EQ(ConvertTimexHires(narrow, nearest).bytes, expected);
  EXPECT_EQ(ConvertTimexHires(wide, nearest).preview, wide) << "black ink on white paper, as drawn";

  const std::string refused = test::ErrorOf([] { ConvertTimexHires(Bitmap(320, 192)); });
  EXPECT_NE(refused.find("320x192"), std::string::npos) << refused;
}

// Bands of `band` lines; in each, the left half of every cell one colour and
// the right half another, none of them bright, a new pair each band.
Bitmap Bands(int band) {
  Bitmap picture(kScreenWidth, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int b = y / band;
      picture.setPixel(x, y, Palette(x % 8 < 4 ? b % 8 : (b + 3) % 8));
    }
  return picture;
}

TEST(MultiColorCells, ACellHoldsExactlyTheTwoColoursOfItsLines) {
  struct Case {
    ScreenMode mode;
    int band;
    bool exact;  // whether each cell sees only two colours
  };
  for (const Case& c : {Case{ScreenMode::MultiColor4, 4, true}, Case{ScreenMode::MultiColor4, 8, true},
                        Case{ScreenMode::MultiColor4, 2, false}, Case{ScreenMode::MultiColor2, 2, true},
                        Case{ScreenMode::MultiColor2, 1, false}, Case{ScreenMode::MultiColor, 1, true}}) {
    SCOPED_TRACE(std::string(ModeInfo(c.mode).name) + " on bands of " + std::to_string(c.band));
    const Bitmap picture = Bands(c.band);
    const ConvertResult result = Convert(c.mode, picture);
    EXPECT_EQ(int(result.bytes.size()), ModeInfo(c.mode).rawSize);
    EXPECT_EQ(result.preview == picture, c.exact);
    EXPECT_TRUE(AllPixelsAreLevels(result.preview));
  }
}

TEST(MultiColorCells, ProgressReportsEveryLineThenZero) {
  RecordedProgress progress;
  ConvertOptions options;
  options.progress = &progress;
  Convert(ScreenMode::MultiColor4, SamplePicture(), options);
  std::vector<int> expected;
  for (int y = 0; y < kScreenHeight; ++y) expected.push_back(y);
  expected.push_back(0);
  EXPECT_EQ(progress.positions, expected);
}

}  // namespace
}  // namespace tavlin
