#include "convert/convert_ns.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "convert/convert.h"
#include "convert_test_util.h"
#include "picture/sample_picture.h"
#include "pictures.h"
#include "base/error.h"
#include "screen/layout.h"

namespace tavlin {
namespace {

struct UniformCase {
  const char* name;
  ColorRef colour;
  uint8_t bitmap;  // every bitmap byte
  uint8_t attr;    // every attribute
  ColorRef preview;
  friend void PrintTo(const UniformCase& k, std::ostream* os) { *os << k.name; }
};

class NormalUniform : public testing::TestWithParam<UniformCase> {};

TEST_P(NormalUniform, GivesOneBitmapByteAndOneAttribute) {
  const UniformCase& k = GetParam();
  const ConvertResult result = ConvertNS(UniformPicture(k.colour));
  ASSERT_EQ(int(result.bytes.size()), kScreenSize);
  for (int i = 0; i < kBitmapSize; ++i) ASSERT_EQ(result.bytes[size_t(i)], k.bitmap) << "bitmap byte " << i;
  for (int i = kBitmapSize; i < kScreenSize; ++i) ASSERT_EQ(result.bytes[size_t(i)], k.attr) << "byte " << i;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) ASSERT_EQ(result.preview.pixel(x, y), k.preview) << x << "," << y;
}

// White: the start pair (8, 15) ties with (8..14, 15) and stays. Grey 128:
// (0, 7) is the first candidate with cost 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalUniform,
    testing::Values(UniformCase{"Black", kBlack, 255, 120, kBlack},
                    UniformCase{"White", kWhite, 0, 120, ColorRef::fromRgb(254, 254, 254)},
                    UniformCase{"Grey128", ColorRef::fromRgb(128, 128, 128), 0, 56, ColorRef::fromRgb(128, 128, 128)},
                    UniformCase{"Blue", ColorRef::fromRgb(0, 0, 255), 0, 72, ColorRef::fromRgb(0, 0, 254)}),
    [](const testing::TestParamInfo<UniformCase>& info) { return info.param.name; });

TEST(ConvertNS, Grey64GivesACheckerboardInTheFirstCellRow) {
  const ConvertResult result = ConvertNS(UniformPicture(ColorRef::fromRgb(64, 64, 64)));
  for (int c = 0; c < kByteColumns; ++c) {
    EXPECT_EQ(ByteAt(result.bytes, AttributeOffset(0, c)), 56) << "column " << c;
    for (int y = 0; y < 8; ++y)
      EXPECT_EQ(ByteAt(result.bytes, ScreenOffset(y, c)), y % 2 == 0 ? 85 : 170) << "line " << y << " column " << c;
  }
  // First pixel paper (grey), the next ink (black).
  EXPECT_EQ(result.preview.pixel(0, 0), ColorRef::fromRgb(128, 128, 128));
  EXPECT_EQ(result.preview.pixel(1, 0), kBlack);
}

TEST(ConvertNS, FilteredSearchGivesTheLiteralBytes) {
  for (const Bitmap& picture : {SamplePicture(), NoisePicture(), NoisePicture(777), CoarseNoisePicture()}) {
    const ConvertResult literal = ConvertNS(picture, {}, PairSearch::Literal);
    const ConvertResult filtered = ConvertNS(picture, {}, PairSearch::Filtered);
    EXPECT_EQ(filtered.bytes, literal.bytes);
    EXPECT_EQ(filtered.preview, literal.preview);
  }
}

TEST(ConvertNS, AnyNumberOfThreadsGivesTheSameBytes) {
  for (const Bitmap& picture : {SamplePicture(), NoisePicture()}) {
    ConvertOptions options;
    options.threads = 1;
    const ConvertResult single = ConvertNS(picture, options);
    for (const int threads : {2, 3, 0}) {
      options.threads = threads;
      const ConvertResult several = ConvertNS(picture, options);
      EXPECT_EQ(several.bytes, single.bytes) << threads << " threads";
      EXPECT_EQ(several.preview, single.preview) << threads << " threads";
    }
  }
}

TEST(ConvertNS, SameBytesAndPreviewEveryTimeAndEveryPixelSet) {
  const Bitmap picture = SamplePicture();
  const ConvertResult first = ConvertNS(picture);
  const ConvertResult second = ConvertNS(picture);
  EXPECT_EQ(first.bytes, second.bytes);
  EXPECT_EQ(first.preview, second.preview);
  EXPECT_TRUE(AllPixelsAreLevels(first.preview));
  EXPECT_EQ(Convert(ScreenMode::Normal, picture).bytes, first.bytes);
}

TEST(ConvertNS, NoAttributeSetsFlashAndInkNeverEqualsPaper) {
  for (const Bitmap& picture : {SamplePicture(), NoisePicture()}) {
    const ConvertResult result = ConvertNS(picture);
    ASSERT_EQ(int(result.bytes.size()), kScreenSize);
    for (int i = kBitmapSize; i < kScreenSize; ++i) {
      const uint8_t a = result.bytes[size_t(i)];
      ASSERT_LT(a, 128) << "byte " << i;
      ASSERT_NE(InkIndex(a), PaperIndex(a)) << "byte " << i;
    }
  }
}

TEST(ConvertNS, RefusesAPictureOfAnotherSize) {
  for (const Bitmap& picture : {Bitmap(100, 50), Bitmap(256, 191), Bitmap()})
    EXPECT_THROW(ConvertNS(picture), Error) << picture.width() << "x" << picture.height();
}

TEST(ConvertNS, ReportsEachCellRowThenZero) {
  RecordedProgress progress;
  ConvertOptions options;
  options.progress = &progress;
  ConvertNS(SamplePicture(), options);
  std::vector<int> expected;
  for (int r = 0; r < 24; ++r) expected.push_back(8 * r);
  expected.push_back(0);
  EXPECT_EQ(progress.positions, expected);
}

}  // namespace
}  // namespace tavlin
