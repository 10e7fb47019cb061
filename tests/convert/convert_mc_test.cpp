#include "convert/convert_mc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "convert/convert.h"
#include "convert_test_util.h"
#include "picture/sample_picture.h"
#include "pictures.h"
#include "base/error.h"
#include "screen/layout.h"

namespace tavlin {
namespace {

uint8_t Attr(const ConvertResult& r, int y, int c) { return ByteAt(r.bytes, kBitmapSize + PlainOffset(y, c)); }
uint8_t Bits(const ConvertResult& r, int y, int c) { return ByteAt(r.bytes, PlainOffset(y, c)); }

ConvertResult ConvertAt(const Bitmap& picture, double factor, PairSearch method = PairSearch::Filtered) {
  const std::atomic<double> top(factor);
  ConvertOptions options;
  options.topPriority = &top;
  return ConvertMC(picture, options, method);
}

struct UniformCase {
  const char* name;
  ColorRef colour;
  uint8_t bitmap;
  uint8_t attr;
  friend void PrintTo(const UniformCase& k, std::ostream* os) { *os << k.name; }
};

class MultiColorUniform : public testing::TestWithParam<UniformCase> {};

TEST_P(MultiColorUniform, GivesOneBitmapByteAndOneAttribute) {
  const UniformCase& k = GetParam();
  const ConvertResult result = ConvertMC(UniformPicture(k.colour));
  ASSERT_EQ(int(result.bytes.size()), kMultiColorSize);
  for (int i = 0; i < kBitmapSize; ++i) ASSERT_EQ(result.bytes[size_t(i)], k.bitmap) << "bitmap byte " << i;
  for (int i = kBitmapSize; i < kMultiColorSize; ++i) ASSERT_EQ(result.bytes[size_t(i)], k.attr) << "byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, MultiColorUniform,
                         testing::Values(UniformCase{"Black", kBlack, 255, 120}, UniformCase{"White", kWhite, 0, 120},
                                         UniformCase{"Grey128", ColorRef::fromRgb(128, 128, 128), 0, 56},
                                         UniformCase{"Blue", ColorRef::fromRgb(0, 0, 255), 0, 72}),
                         [](const testing::TestParamInfo<UniformCase>& info) { return info.param.name; });

TEST(ConvertMC, Grey64GivesACheckerboardInPlainLineOrder) {
  const ConvertResult result = ConvertMC(UniformPicture(ColorRef::fromRgb(64, 64, 64)));
  for (int c = 0; c < kByteColumns; ++c) {
    EXPECT_EQ(Attr(result, 0, c), 56) << "column " << c;
    EXPECT_EQ(Bits(result, 0, c), 85) << "column " << c;
    EXPECT_EQ(Attr(result, 1, c), 56) << "column " << c;
    EXPECT_EQ(Bits(result, 1, c), 170) << "column " << c;  // bytes 32..63: line 1
  }
}

TEST(ConvertMC, FilteredSearchGivesTheLiteralBytes) {
  for (const Bitmap& picture : {SamplePicture(), NoisePicture(), CoarseNoisePicture()})
    for (const double factor : {0.0, 0.4, 0.75, 1.0}) {
      const ConvertResult literal = ConvertAt(picture, factor, PairSearch::Literal);
      const ConvertResult filtered = ConvertAt(picture, factor, PairSearch::Filtered);
      EXPECT_EQ(filtered.bytes, literal.bytes) << "factor " << factor;
      EXPECT_EQ(filtered.preview, literal.preview) << "factor " << factor;
    }
}

TEST(ConvertMC, AtFactorZeroAttributesChangeOnlyEverySeventhLine) {
  for (const Bitmap& picture : {SamplePicture(), NoisePicture()}) {
    const ConvertResult result = ConvertAt(picture, 0.0);
    int changes = 0;
    for (int y = 1; y < 192; ++y)
      for (int c = 0; c < kByteColumns; ++c) {
        if (Attr(result, y, c) == Attr(result, y - 1, c)) continue;
        ASSERT_EQ(y % 7, 0) << "line " << y << " column " << c;
        ++changes;
      }
    EXPECT_GT(changes, 0);
  }
}

TEST(ConvertMC, AtFactorOneTheStartPairHasNoHeadStartButWinsTies) {
  // Lines 0 and 1 white, the rest grey 150. On line 1 the start pair (8, 15)
  // ties with (8..14, 15) and stays. In the first cell of line 2 it costs
  // about 3 * 23.6 a pixel, (0, 7) about 3 * 22.6: (0, 7) wins at factor 1,
  // while factor 0.75 keeps the start pair.
  Bitmap picture = UniformPicture(ColorRef::fromRgb(150, 150, 150));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 256; ++x) picture.setPixel(x, y, kWhite);
  const ConvertResult even = ConvertAt(picture, 1.0);
  for (int c = 0; c < kByteColumns; ++c) EXPECT_EQ(Attr(even, 1, c), 120) << "column " << c;
  EXPECT_EQ(Attr(even, 2, 0), 56);
  EXPECT_EQ(Attr(ConvertAt(picture, 0.75), 2, 0), 120);
}

// Changes the factor to 0 once line 100 is done.
class DropFactor : public ConvertProgress {
 public:
  explicit DropFactor(std::atomic<double>& top) : top_(top) {}
  void setPosition(int position) override {
    if (position == 100) top_ = 0.0;
  }

 private:
  std::atomic<double>& top_;
};

// On one thread, where line 101 starts only after line 100 is reported.
TEST(ConvertMC, ReadsTheFactorAfreshForEveryCell) {
  const Bitmap picture = NoisePicture();
  std::atomic<double> top(1.0);
  DropFactor drop(top);
  ConvertOptions options;
  options.topPriority = &top;
  options.progress = &drop;
  options.threads = 1;
  const ConvertResult changed = ConvertMC(picture, options);
  const ConvertResult even = ConvertAt(picture, 1.0);
  for (int y = 0; y <= 100; ++y)
    for (int c = 0; c < kByteColumns; ++c) {
      ASSERT_EQ(Bits(changed, y, c), Bits(even, y, c)) << "line " << y << " column " << c;
      ASSERT_EQ(Attr(changed, y, c), Attr(even, y, c)) << "line " << y << " column " << c;
    }
  int kept = 0;
  for (int y = 101; y < 192; ++y)
    for (int c = 0; c < kByteColumns; ++c)
      if (y % 7 != 0) {
        ASSERT_EQ(Attr(changed, y, c), Attr(changed, y - 1, c)) << "line " << y << " column " << c;
        kept += Attr(even, y, c) == Attr(even, y - 1, c);
      }
  EXPECT_LT(kept, 78 * 32);  // at factor 1 the attributes would have changed
}

TEST(ConvertMC, SameBytesAndPreviewEveryTimeAndEveryPixelSet) {
  const Bitmap picture = SamplePicture();
  const ConvertResult first = ConvertMC(picture);
  const ConvertResult second = ConvertMC(picture);
  EXPECT_EQ(first.bytes, second.bytes);
  EXPECT_EQ(first.preview, second.preview);
  EXPECT_TRUE(AllPixelsAreLevels(first.preview));
  EXPECT_EQ(Convert(ScreenMode::MultiColor, picture).bytes, first.bytes);
  EXPECT_EQ(ConvertAt(picture, kDefaultTopPriority).bytes, first.bytes);
}

TEST(ConvertMC, NoAttributeSetsFlashAndInkNeverEqualsPaper) {
  for (const Bitmap& picture : {SamplePicture(), NoisePicture()}) {
    const ConvertResult result = ConvertMC(picture);
    ASSERT_EQ(int(result.bytes.size()), kMultiColorSize);
    for (int i = kBitmapSize; i < kMultiColorSize; ++i) {
      const uint8_t a = result.bytes[size_t(i)];
      ASSERT_LT(a, 128) << "byte " << i;
      ASSERT_NE(InkIndex(a), PaperIndex(a)) << "byte " << i;
    }
  }
}

TEST(ConvertMC, RefusesAPictureOfAnotherSize) {
  try {
    ConvertMC(Bitmap(320, 200));
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("320x200"), std::string::npos) << e.what();
  }
}

TEST(ConvertMC, ReportsEachLineThenZero) {
  std::vector<int> expected;
  for (int y = 0; y < 192; ++y) expected.push_back(y);
  expected.push_back(0);
  for (const int threads : {1, 0}) {
    RecordedProgress progress;
    ConvertOptions options;
    options.progress = &progress;
    options.threads = threads;
    ConvertMC(SamplePicture(), options);
    EXPECT_EQ(progress.positions, expected) << threads << " threads";
  }
}

// A report that throws, on whichever thread it comes, ends the conversion with
// its exception, and no line waits for ever.
TEST(ConvertMC, AFailingProgressReportEndsTheConversion) {
  struct Failing : ConvertProgress {
    void setPosition(int position) override {
      if (position == 64) throw std::runtime_error("stopped at 64");
    }
  } failing;
  for (const int cellHeight : {1, 2, 4})
    for (const int threads : {1, 0}) {
      ConvertOptions options;
      options.progress = &failing;
      options.threads = threads;
      EXPECT_THROW(ConvertMCCells(NoisePicture(), cellHeight, options), std::runtime_error)
          << cellHeight << "-line cells, " << threads << " threads";
    }
}

// The lines run as a wavefront; every cell must see exactly what it sees line
// by line, on two threads, on an odd number, on more than a small machine has
// cores and on every core, for every cell height and both kinds of Top
// Priority row. The literal search, on the calling thread alone, is the
// reference.
TEST(ConvertMC, EveryThreadCountGivesTheBytesOfOneLineAtATime) {
  for (const Bitmap& picture : {SamplePicture(), NoisePicture()})
    for (const int cellHeight : {1, 2, 4}) {
      const ConvertResult literal = ConvertMCCells(picture, cellHeight, {}, PairSearch::Literal);
      for (const int threads : {1, 2, 3, 15, 0}) {
        ConvertOptions options;
        options.threads = threads;
        const ConvertResult result = ConvertMCCells(picture, cellHeight, options);
        EXPECT_EQ(result.bytes, literal.bytes) << cellHeight << "-line cells, " << threads << " threads";
        EXPECT_EQ(result.preview, literal.preview) << cellHeight << "-line cells, " << threads << " threads";
      }
    }
}

}  // namespace
}  // namespace tavlin
