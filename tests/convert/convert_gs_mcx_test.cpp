#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "convert/convert.h"
#include "convert/convert_gs.h"
#include "convert/convert_mcx.h"
#include "convert/progress.h"
#include "picture/sample_picture.h"
#include "pictures.h"
#include "base/error.h"
#include "screen/layout.h"
#include "screen/palette.h"

namespace tavlin {
namespace {

using Converter = std::function<ConvertResult(const Bitmap&, const ConvertOptions&)>;

// Blocks of four flat colours: whole cells where many entries tie exactly.
Bitmap FlatBlocks() {
  const ColorRef colours[] = {ColorRef::fromRgb(100, 150, 200), kBlack, ColorRef::fromRgb(200, 64, 0),
                              ColorRef::fromRgb(64, 64, 64)};
  Bitmap picture(256, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) picture.setPixel(x, y, colours[(x / 64 + y / 48) % 4]);
  return picture;
}

// Where a converter's bytes lie: bitmap and attributes of each screen, and
// how a pixel and its attribute are found in them.
struct Layout {
  int bitmap1, attr1, bitmap2, attr2;
  std::function<int(int y, int c)> bitmapOffset;
  std::function<int(int y, int c)> attrOffset;
};

const Layout kGigaScreen{0,
                         kBitmapSize,
                         kScreenSize,
                         kScreenSize + kBitmapSize,
                         ScreenOffset,
                         [](int y, int c) { return 32 * (y / 8) + c; }};
const Layout kDoubleMultiColor{0, kBitmapSize, 2 * kBitmapSize, 3 * kBitmapSize, PlainOffset, PlainOffset};

struct Mode {
  const char* name;
  Converter fast, literal;
  int size;
  Layout layout;
};

ConvertResult GS(const Bitmap& p, const ConvertOptions& o) { return ConvertGS(p, o); }
ConvertResult GSLiteral(const Bitmap& p, const ConvertOptions& o) { return ConvertGS(p, o, PairSearch::Literal); }
ConvertResult MCX(const Bitmap& p, const ConvertOptions& o) { return ConvertMCX(p, o); }
ConvertResult MCXLiteral(const Bitmap& p, const ConvertOptions& o) { return ConvertMCX(p, o, PairSearch::Literal); }

const Mode kModes[] = {
    {"GigaScreen", GS, GSLiteral, kGigaScreenSize, kGigaScreen},
    {"DoubleMultiColor", MCX, MCXLiteral, kDoubleMultiColorSize, kDoubleMultiColor},
};

void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

uint8_t Attr(const ScreenBytes& list, int block, const Layout& l, int y, int c) {
  return ByteAt(list, block + l.attrOffset(y, c));
}

// The colour index pixel (x, y) shows on one screen.
int ScreenColour(const ScreenBytes& list, int bitmap, int attr, const Layout& l, int x, int y) {
  const int c = x / 8;
  const bool ink = (ByteAt(list, bitmap + l.bitmapOffset(y, c)) >> (7 - x % 8)) & 1;
  const uint8_t a = Attr(list, attr, l, y, c);
  return ink ? InkIndex(a) : PaperIndex(a);
}

class TwoScreenTest : public ::testing::TestWithParam<Mode> {};

TEST_P(TwoScreenTest, BlackKeepsTheStartPairsAndInkEverywhere) {
  const Mode& mode = GetParam();
  const ConvertResult result = mode.fast(UniformPicture(kBlack), {});
  ASSERT_EQ(int(result.bytes.size()), mode.size);
  const Layout& l = mode.layout;
  for (int y = 0; y < 192; ++y)
    for (int c = 0; c < 32; ++c) {
      ASSERT_EQ(ByteAt(result.bytes, l.bitmap1 + l.bitmapOffset(y, c)), 0xFF) << y << "," << c;
      ASSERT_EQ(ByteAt(result.bytes, l.bitmap2 + l.bitmapOffset(y, c)), 0xFF) << y << "," << c;
      ASSERT_EQ(Attr(result.bytes, l.attr1, l, y, c), 0x38) << y << "," << c;
      ASSERT_EQ(Attr(result.bytes, l.attr2, l, y, c), 0x68) << y << "," << c;
    }
  EXPECT_EQ(result.preview, UniformPicture(kBlack));
}

// Decoding both screens from the bytes gives the preview back: the blocks lie
// where and in the order they should, and no attribute sets flash.
TEST_P(TwoScreenTest, BytesShowThePreview) {
  const Mode& mode = GetParam();
  const Layout& l = mode.layout;
  for (const Bitmap& picture : {SamplePicture(), NoisePicture(7)}) {
    const ConvertResult result = mode.fast(picture, {});
    ASSERT_EQ(int(result.bytes.size()), mode.size);
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 256; ++x) {
        if (x % 8 == 0) {
          ASSERT_EQ(Attr(result.bytes, l.attr1, l, y, x / 8) & 0x80, 0);
          ASSERT_EQ(Attr(result.bytes, l.attr2, l, y, x / 8) & 0x80, 0);
        }
        const ColorRef shown = TwoScreenColour(ScreenColour(result.bytes, l.bitmap1, l.attr1, l, x, y),
                                               ScreenColour(result.bytes, l.bitmap2, l.attr2, l, x, y));
        ASSERT_EQ(shown, result.preview.pixel(x, y)) << "pixel " << x << "," << y;
      }
  }
}

// Table entries 3 (0 7 0 6) and 248 (0 6 0 7) allow the same colours. A first
// cell made of exactly those colours costs 0 with both, and the carried pair
// cannot show them all: the lower index wins.
TEST_P(TwoScreenTest, EqualEntriesTieAndTheLowerIndexWins) {
  const Mode& mode = GetParam();
  const ColorRef colours[] = {kBlack, ColorRef::fromRgb(64, 64, 64), ColorRef::fromRgb(64, 64, 0),
                              ColorRef::fromRgb(128, 128, 64)};
  Bitmap picture = UniformPicture(kBlack);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) picture.setPixel(x, y, colours[(x + y) % 4]);
  for (const Converter& convert : {mode.fast, mode.literal}) {
    const ConvertResult result = convert(picture, {});
    EXPECT_EQ(Attr(result.bytes, mode.layout.attr1, mode.layout, 0, 0), 0x38);
    EXPECT_EQ(Attr(result.bytes, mode.layout.attr2, mode.layout, 0, 0), 0x30);
  }
}

class RecordedProgress : public ConvertProgress {
 public:
  void setPosition(int position) override { positions.push_back(position); }
  std::vector<int> positions;
};

TEST_P(TwoScreenTest, ProgressAfterEveryEighthLine) {
  std::vector<int> expected;
  for (int y = 0; y < 192; y += 8) expected.push_back(y);
  expected.push_back(0);
  for (int threads : {0, 1}) {
    RecordedProgress progress;
    ConvertOptions options;
    options.progress = &progress;
    options.threads = threads;
    GetParam().fast(SamplePicture(), options);
    EXPECT_EQ(progress.positions, expected) << threads << " threads";
  }
}

// A progress report that throws ends the conversion with that exception, on
// one thread or many, and nothing waits for ever.
TEST_P(TwoScreenTest, AFailingProgressReportEndsTheConversion) {
  struct Failing : ConvertProgress {
    void setPosition(int position) override {
      if (position == 64) throw std::runtime_error("stopped at 64");
    }
  } failing;
  for (int threads : {1, 0}) {
    ConvertOptions options;
    options.progress = &failing;
    options.threads = threads;
    EXPECT_THROW(GetParam().fast(NoisePicture(5), options), std::runtime_error) << threads << " threads";
  }
}

// The fast search must pick exactly what costing every entry one by one picks:
// on a real picture, on noise, and where entries tie; on one thread, on an
// odd number (more than a small machine has cores) and on every core.
TEST_P(TwoScreenTest, FastEqualsLiteral) {
  const Mode& mode = GetParam();
  for (const Bitmap& picture : {SamplePicture(), NoisePicture(1), FlatBlocks()}) {
    const ConvertResult literal = mode.literal(picture, {});
    for (int threads : {1, 3, 0}) {
      ConvertOptions options;
      options.threads = threads;
      const ConvertResult fast = mode.fast(picture, options);
      EXPECT_EQ(fast.bytes, literal.bytes) << threads << " threads";
      EXPECT_EQ(fast.preview, literal.preview) << threads << " threads";
    }
  }
}

TEST_P(TwoScreenTest, RefusesAPictureOfAnotherSize) {
  for (const Converter& convert : {GetParam().fast, GetParam().literal}) {
    EXPECT_THROW(convert(Bitmap(255, 192), {}), Error);
    EXPECT_THROW(convert(Bitmap(256, 200), {}), Error);
    EXPECT_THROW(convert(Bitmap(), {}), Error);
  }
}

TEST_P(TwoScreenTest, DispatchedByMode) {
  const Mode& mode = GetParam();
  const ScreenMode screenMode = mode.size == kGigaScreenSize ? ScreenMode::GigaScreen : ScreenMode::DoubleMultiColor;
  const Bitmap picture = NoisePicture(3);
  EXPECT_EQ(Convert(screenMode, picture).bytes, mode.fast(picture, {}).bytes);
}

INSTANTIATE_TEST_SUITE_P(Converters, TwoScreenTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether column c of line y has another pair than the line above, on either screen.
bool PairChanged(const ScreenBytes& list, int y, int c) {
  for (int attributes : {kBitmapSize, 3 * kBitmapSize})
    if (ByteAt(list, attributes + PlainOffset(y, c)) != ByteAt(list, attributes + PlainOffset(y - 1, c))) return true;
  return false;
}

ConvertResult ConvertMCXAt(const Bitmap& picture, double top) {
  std::atomic<double> factor(top);
  ConvertOptions options;
  options.topPriority = &factor;
  return ConvertMCX(picture, options);
}

// At Top Priority 0 the carried pair costs nothing where the factor applies,
// so a column's pair may change only on lines divisible by 7.
TEST(ConvertMCX, TopPriorityZeroKeepsPairsBetweenSevenths) {
  const ConvertResult result = ConvertMCXAt(SamplePicture(), 0.0);
  int changesOnSevenths = 0;
  for (int y = 1; y < 192; ++y)
    for (int c = 0; c < 32; ++c) {
      const bool changed = PairChanged(result.bytes, y, c);
      if (y % 7 != 0)
        ASSERT_FALSE(changed) << "line " << y << ", column " << c;
      else
        changesOnSevenths += changed;
    }
  EXPECT_GT(changesOnSevenths, 0);
}

// The factor is read for every cell: lowered to 0 while line 96 is reported,
// it holds every pair from line 97 on, except on lines divisible by 7.
TEST(ConvertMCX, TopPriorityIsReadForEveryCell) {
  std::atomic<double> top(0.75);
  struct Lower : ConvertProgress {
    explicit Lower(std::atomic<double>& f) : factor(f) {}
    void setPosition(int position) override {
      if (position == 96) factor = 0.0;
    }
    std::atomic<double>& factor;
  } lower(top);
  ConvertOptions options;
  options.topPriority = &top;
  options.progress = &lower;
  options.threads = 1;
  const ConvertResult result = ConvertMCX(SamplePicture(), options);
  int changesBefore = 0;
  for (int y = 1; y <= 96; ++y)
    for (int c = 0; c < 32; ++c) changesBefore += y % 7 != 0 && PairChanged(result.bytes, y, c);
  EXPECT_GT(changesBefore, 0);
  for (int y = 97; y < 192; ++y) {
    if (y % 7 == 0) continue;
    for (int c = 0; c < 32; ++c) ASSERT_FALSE(PairChanged(result.bytes, y, c)) << "line " << y << ", column " << c;
  }
}

// At 1 the carried pair only wins ties, so more pairs change than at the default.
TEST(ConvertMCX, TopPriorityIsReadFromTheOptions) {
  const Bitmap picture = SamplePicture();
  EXPECT_NE(ConvertMCXAt(picture, 1.0).bytes, ConvertMCXAt(picture, 0.75).bytes);
  EXPECT_EQ(ConvertMCXAt(picture, 0.75).bytes, ConvertMCX(picture, {}).bytes);
}

}  // namespace
}  // namespace tavlin
