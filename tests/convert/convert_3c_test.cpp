#include "convert/convert_3c.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "convert/convert.h"
#include "picture/pixel_buffer.h"
#include "picture/sample_picture.h"
#include "base/error.h"
#include "screen/layout.h"
#include "screen/plane.h"

namespace tavlin {
namespace {

constexpr DitherMode kModes[] = {DitherMode::Nearest, DitherMode::FloydSteinberg, DitherMode::Stucki};

Bitmap Filled(ColorRef colour) {
  Bitmap picture(256, 192);
  picture.fill(colour);
  return picture;
}

ConvertResult Run3C(const Bitmap& picture, DitherMode mode, int depth = 32) {
  ConvertOptions options;
  options.ditherMode = mode;
  options.screenDepth = depth;
  return Convert3C(picture, options);
}

// Bytes [first, first + 6144) of the list: one plane.
std::vector<uint8_t> Plane(const ConvertResult& result, int plane) {
  const auto begin = result.bytes.begin() + plane * kBitmapSize;
  return {begin, begin + kBitmapSize};
}

bool AllBytes(const std::vector<uint8_t>& bytes, uint8_t value) {
  return std::all_of(bytes.begin(), bytes.end(), [&](uint8_t b) { return b == value; });
}

TEST(Convert3C, PureRedInEveryMode) {
  for (const DitherMode mode : kModes)
    for (const int depth : {16, 24, 32}) {
      const ConvertResult result = Run3C(Filled(ColorRef::fromRgb(255, 0, 0)), mode, depth);
      ASSERT_EQ(int(result.bytes.size()), kThreeColorSize);
      EXPECT_TRUE(AllBytes(Plane(result, 0), 255)) << int(mode) << " at " << depth;
      EXPECT_TRUE(AllBytes(Plane(result, 1), 0)) << int(mode) << " at " << depth;
      EXPECT_TRUE(AllBytes(Plane(result, 2), 0)) << int(mode) << " at " << depth;
      EXPECT_EQ(result.preview, Filled(ColorRef::fromRgb(255, 0, 0))) << int(mode) << " at " << depth;
    }
}

TEST(Convert3C, ChannelsJustEitherSideOfTheThreshold) {
  const Bitmap picture = Filled(ColorRef::fromRgb(128, 127, 0));
  const ConvertResult nearest = Run3C(picture, DitherMode::Nearest);
  EXPECT_TRUE(AllBytes(Plane(nearest, 0), 255));
  EXPECT_TRUE(AllBytes(Plane(nearest, 1), 0));
  EXPECT_TRUE(AllBytes(Plane(nearest, 2), 0));
  for (const DitherMode mode : {DitherMode::FloydSteinberg, DitherMode::Stucki}) {
    const ConvertResult result = Run3C(picture, mode);
    EXPECT_EQ(ByteAt(result.bytes, 0), 0xAA) << int(mode);
    EXPECT_EQ(ByteAt(result.bytes, kBitmapSize), 0x55) << int(mode);
    EXPECT_TRUE(AllBytes(Plane(result, 2), 0)) << int(mode);
    // Line 1 (offset 256) is the opposite pattern.
    EXPECT_EQ(ByteAt(result.bytes, 256), 0x55) << int(mode);
    EXPECT_EQ(ByteAt(result.bytes, kBitmapSize + 256), 0xAA) << int(mode);
  }
}

TEST(Convert3C, PreviewShowsThePlanes) {
  const ConvertResult result = Run3C(SamplePicture(), DitherMode::Stucki);
  std::vector<Bitmap> planes;
  for (int i = 0; i < 3; ++i) {
    ScreenBytes one;
    one = Plane(result, i);
    Bitmap plane(256, 192);
    UnpackPlane(one, plane);
    planes.push_back(plane);
  }
  int colours[8] = {};
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) {
      const auto on = [&](int i) { return uint8_t(planes[size_t(i)].pixel(x, y) == kWhite ? 255 : 0); };
      const ColorRef expected = ColorRef::fromRgb(on(0), on(1), on(2));
      ASSERT_EQ(result.preview.pixel(x, y), expected) << x << "," << y;
      ++colours[(on(0) & 4) | (on(1) & 2) | (on(2) & 1)];
    }
  EXPECT_GE(std::count_if(std::begin(colours), std::end(colours), [](int n) { return n > 0; }), 6);
}

TEST(Convert3C, ReadsThroughABufferOfTheScreenDepth) {
  // At 16 bits every channel is cut to 5 bits and widened again before the reduction.
  Bitmap cut = SamplePicture();
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) {
      const ColorRef c = cut.pixel(x, y);
      cut.setPixel(x, y, ColorRef::fromRgb(Widen5(c.red() / 8), Widen5(c.green() / 8), Widen5(c.blue() / 8)));
    }
  const ConvertResult at16 = Run3C(SamplePicture(), DitherMode::FloydSteinberg, 16);
  EXPECT_EQ(at16.bytes, Run3C(cut, DitherMode::FloydSteinberg, 32).bytes);
  EXPECT_NE(at16.bytes, Run3C(SamplePicture(), DitherMode::FloydSteinberg, 32).bytes);
  EXPECT_EQ(Run3C(SamplePicture(), DitherMode::Stucki, 24).bytes, Run3C(SamplePicture(), DitherMode::Stucki, 32).bytes);
}

TEST(Convert3C, ProgressCountsThePreviewLines) {
  struct Recorder : ConvertProgress {
    std::vector<int> calls;  // -1 min max for a range, then positions
    void setRange(int minimum, int maximum) override { calls.insert(calls.end(), {-1, minimum, maximum}); }
    void setPosition(int position) override { calls.push_back(position); }
  } recorder;
  ConvertOptions options;
  options.progress = &recorder;
  Convert3C(SamplePicture(), options);
  std::vector<int> expected{-1, 0, 191};
  for (int y = 0; y < 192; ++y) expected.push_back(y);
  expected.push_back(0);
  EXPECT_EQ(recorder.calls, expected);
}

TEST(Convert3C, ThroughTheDispatchAndOnlyFor256x192) {
  ConvertOptions options;
  options.ditherMode = DitherMode::Nearest;
  const ConvertResult result = Convert(ScreenMode::ThreeColor, SamplePicture(), options);
  EXPECT_EQ(result.bytes, Run3C(SamplePicture(), DitherMode::Nearest).bytes);
  EXPECT_THROW(Convert3C(Bitmap(255, 192), options), Error);
  EXPECT_THROW(Convert3C(Bitmap(256, 193), options), Error);
}

}  // namespace
}  // namespace tavlin
