#include "picture/fit.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "picture/pixel_buffer.h"
#include "picture/resample.h"
#include "base/error.h"

namespace tavlin {
namespace {

Bitmap Uniform(int w, int h, ColorRef c) {
  Bitmap b(w, h);
  b.fill(c);
  return b;
}

Bitmap Random(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.setPixel(x, y, ColorRef{uint32_t(rng()) & 0xFFFFFF});
  return b;
}

// How many lines at the top and at the bottom are all black.
std::pair<int, int> BlackBands(const Bitmap& b) {
  auto black = [&](int y) {
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) != kBlack) return false;
    return true;
  };
  int top = 0, bottom = 0;
  while (top < b.height() && black(top)) ++top;
  while (bottom < b.height() && black(b.height() - 1 - bottom)) ++bottom;
  return {top, bottom};
}

TEST(FittedHeight, ScalesToTheScreenWidthRoundingHalvesToEven) {
  struct Case {
    int w, h, fitted;
  };
  for (const Case c : {Case{640, 480, 192}, Case{800, 600, 192}, Case{1024, 768, 192}, Case{320, 200, 160},
                       Case{256, 256, 256}, Case{512, 301, 150}, Case{512, 3, 2}, Case{512, 5, 2}, Case{512, 7, 4},
                       Case{256, 192, 192}, Case{1, 1, 256}, Case{512, 1, 0}, Case{600, 1, 0}, Case{511, 1, 1}})
    EXPECT_EQ(FittedHeight(c.w, c.h), c.fitted) << c.w << "x" << c.h;
}

// h / 192 is inexact, so the precision decides halves: 525x896, 35x896 and 133x896 are
// 112.5, 7.5 and 28.5 exactly; extended precision gives 113, 8 and 29, double and
// quadruple precision 112, 7 and 28.
TEST(FittedWidth, ScalesToTheScreenHeightInExtendedPrecision) {
  struct Case {
    int w, h, fitted;
  };
  for (const Case c : {Case{480, 640, 144}, Case{192, 192, 192}, Case{525, 896, 113}, Case{35, 896, 8},
                       Case{133, 896, 29}, Case{1, 128, 2}, Case{1, 400, 0}})
    EXPECT_EQ(FittedWidth(c.w, c.h), c.fitted) << c.w << "x" << c.h;
}

// Every load goes through these steps: the picture into buffer A at the
// depth, resampled into B of 256 x H, A emptied to a black 256x192 and B
// drawn on it (y = (192 - H) div 2), A drawn on the 256x192 bitmap.
Bitmap FitStepByStep(const Bitmap& picture, int depth) {
  const int height = int(FittedHeight(picture.width(), picture.height()));
  PixelBuffer a, b;
  a.allocate(256, 192, depth);
  b.allocate(256, height, depth);
  a.loadFromBitmap(picture);
  a.convertDepth(depth);
  ResampleInto(a, b);
  a.fill(0);
  a.allocate(256, 192, depth);
  Bitmap onA(256, 192);
  a.drawTo(onA, 0, 0);
  b.drawTo(onA, 0, (192 - height) / 2);
  PixelBuffer back;
  back.loadFromBitmap(onA);
  Bitmap shown(256, 192);
  back.drawTo(shown, 0, 0);
  return shown;
}

TEST(FitPicture, EqualsTheStepByStepLoad) {
  struct Size {
    int w, h;
  };
  for (int depth : {16, 24, 32})
    for (const Size s : {Size{320, 200}, Size{256, 256}, Size{512, 301}, Size{256, 192}, Size{97, 72}, Size{40, 31},
                         Size{20, 1000}, Size{3, 2}}) {
      SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h << " at " << depth << " bits");
      const Bitmap picture = Random(s.w, s.h, unsigned(s.w + s.h));
      EXPECT_EQ(FitPicture(picture, depth), FitStepByStep(picture, depth));
    }
}

TEST(FitPicture, CentresVerticallyWithTheOddLineAtTheBottom) {
  struct Case {
    int w, h, top, bottom;
  };
  const ColorRef colour = ColorRef::fromRgb(200, 100, 50);
  for (const Case c : {Case{320, 200, 16, 16}, Case{512, 301, 21, 21}, Case{256, 189, 1, 2}, Case{640, 480, 0, 0},
                       Case{256, 256, 0, 0}, Case{512, 3, 95, 95}}) {
    const Bitmap fitted = FitPicture(Uniform(c.w, c.h, colour), 24);
    EXPECT_EQ(BlackBands(fitted), std::make_pair(c.top, c.bottom)) << c.w << "x" << c.h;
    for (int y = c.top; y < 192 - c.bottom; ++y)
      for (int x = 0; x < 256; ++x)
        ASSERT_EQ(fitted.pixel(x, y), colour) << c.w << "x" << c.h << " at " << x << "," << y;
  }
}

TEST(FitPicture, TallPicturesLoseTheirTopAndBottomLines) {
  // 256x256: H = 256, 32 lines cut at each end. Lines 0-31 red, the rest blue
  // except lines 224-255 green: the screen starts in blue and ends in blue.
  Bitmap picture(256, 256);
  picture.fill(ColorRef::fromRgb(0, 0, 255));
  for (int x = 0; x < 256; ++x)
    for (int y = 0; y < 32; ++y) {
      picture.setPixel(x, y, ColorRef::fromRgb(255, 0, 0));
      picture.setPixel(x, 255 - y, ColorRef::fromRgb(0, 255, 0));
    }
  const Bitmap fitted = FitPicture(picture, 32);
  EXPECT_EQ(fitted.pixel(10, 1).red(), 0);
  EXPECT_EQ(fitted.pixel(10, 190).green(), 0);
  EXPECT_EQ(fitted.pixel(10, 0).blue(), 255);
}

TEST(FitPicture, UniformPicturesStayUniform) {
  for (const ColorRef c : {kWhite, ColorRef::fromRgb(1, 128, 254)})
    for (int depth : {24, 32}) {
      const Bitmap fitted = FitPicture(Uniform(640, 480, c), depth);
      EXPECT_EQ(fitted, Uniform(256, 192, c)) << depth;
    }
  EXPECT_EQ(FitPicture(Uniform(800, 600, kWhite), 16), Uniform(256, 192, kWhite));
}

TEST(FitPicture, AScreenSizedPictureIsStillResampled) {
  // Column c samples source column c * 255 / 256: a ramp 0..255 ends on 254.
  Bitmap ramp(256, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) ramp.setPixel(x, y, ColorRef::fromRgb(uint8_t(x), 0, 0));
  const Bitmap fitted = FitPicture(ramp, 24);
  EXPECT_NE(fitted, ramp);
  EXPECT_EQ(fitted.pixel(0, 100).red(), 0);
  EXPECT_EQ(fitted.pixel(255, 100).red(), 254);
}

TEST(FitPicture, OnePixelWidePictureFillsEveryColumn) {
  Bitmap column(1, 3);
  column.setPixel(0, 0, ColorRef::fromRgb(255, 0, 0));
  column.setPixel(0, 1, ColorRef::fromRgb(0, 255, 0));
  column.setPixel(0, 2, ColorRef::fromRgb(0, 0, 255));
  const Bitmap fitted = FitPicture(column, 24);
  for (int y = 0; y < 192; ++y)
    for (int x = 1; x < 256; ++x) ASSERT_EQ(fitted.pixel(x, y), fitted.pixel(0, y)) << x << "," << y;
  EXPECT_EQ(FitPicture(Uniform(1, 1, ColorRef::fromRgb(9, 8, 7)), 24), Uniform(256, 192, ColorRef::fromRgb(9, 8, 7)));
}

TEST(FitPicture, AVeryTallNarrowPictureCostsNoMoreThanTheScreen) {
  // 1x32767 fits to 8388352 lines, of which only the middle 192 are made.
  Bitmap tall(1, 32767);
  tall.fill(ColorRef::fromRgb(3, 4, 5));
  EXPECT_EQ(FitPicture(tall, 24), Uniform(256, 192, ColorRef::fromRgb(3, 4, 5)));
}

TEST(FitPicture, RefusesPicturesThatCannotBeFitted) {
  struct Case {
    int w, h;
    const char* reason;
  };
  for (const Case c : {Case{512, 1, "less than half a line"}, Case{20000, 39, "less than half a line"},
                       Case{32768, 1, "32767"}, Case{1, 32768, "32767"}, Case{0, 0, "no pixels"}}) {
    try {
      FitPicture(Bitmap(c.w, c.h), 24);
      ADD_FAILURE() << c.w << "x" << c.h << " was fitted";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// Whole and Fill: where a picture goes, portrait and landscape, centred or
// moved by an offset (held to the picture), and the odd line or column going
// to the bottom or right as in the default.
TEST(PlacePicture, WholeFitsInsideFillCoversTheScreen) {
  struct Case {
    int w, h;
    FitOptions options;
    Placement expected;  // scaled width, height, left, top
  };
  const FitOptions whole{Framing::Whole, {}}, fill{Framing::Fill, {}};
  const auto at = [](int x, int y) { return FitOptions{Framing::Fill, FillOffset{x, y}}; };
  for (const Case c : {
           Case{320, 200, whole, {256, 160, 0, 16}},             // landscape: as the default
           Case{200, 400, whole, {96, 192, 80, 0}},              // portrait: 192 lines high, centred
           Case{256, 193, whole, {255, 192, 0, 0}},              // 254.67 columns round to 255
           Case{640, 480, whole, {256, 192, 0, 0}},
           Case{400, 200, fill, {384, 192, -64, 0}},             // landscape: 192 lines, centred
           Case{400, 200, at(0, 50), {384, 192, 0, 0}},          // the offset moves it; y has no room
           Case{400, 200, at(500, 0), {384, 192, -128, 0}},      // held to the picture's right edge
           Case{400, 200, at(-3, 0), {384, 192, 0, 0}},
           Case{257, 192, fill, {257, 192, 0, 0}},               // the odd column is cut at the right
           Case{200, 400, fill, {256, 512, 0, -160}},            // portrait: as the default
           Case{200, 400, at(9, 10), {256, 512, 0, -10}},
           Case{256, 195, fill, {256, 195, 0, -1}},              // the odd line is cut at the bottom
           Case{320, 200, FitOptions{Framing::Width, FillOffset{0, 5}}, {256, 160, 0, 16}},  // no offset by default
       }) {
    const Placement p = PlacePicture(c.w, c.h, c.options);
    EXPECT_EQ(std::tie(p.width, p.height, p.left, p.top),
              std::tie(c.expected.width, c.expected.height, c.expected.left, c.expected.top))
        << c.w << "x" << c.h << " framing " << int(c.options.framing);
  }
}

// The framed picture is the whole scaled picture drawn where PlacePicture puts
// it: the resampled window of it equals cutting the full resampled picture.
TEST(FitPicture, FramedPicturesAreTheirWholeScaledPictureCut) {
  struct Case {
    int w, h;
    FitOptions options;
  };
  for (int depth : {16, 24, 32})
    for (const Case c : {Case{97, 200, {Framing::Whole, {}}}, Case{300, 97, {Framing::Whole, {}}},
                         Case{300, 97, {Framing::Fill, {}}}, Case{300, 97, {Framing::Fill, FillOffset{11, 0}}},
                         Case{97, 200, {Framing::Fill, FillOffset{0, 23}}}, Case{3, 2, {Framing::Fill, {}}}}) {
      SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " framing " << int(c.options.framing) << " at "
                                        << depth << " bits");
      const Bitmap picture = Random(c.w, c.h, unsigned(c.w * c.h));
      const Placement p = PlacePicture(c.w, c.h, c.options);
      PixelBuffer source, scaled;
      source.loadFromBitmap(picture);
      source.convertDepth(depth);
      scaled.allocate(int32_t(p.width), int32_t(p.height), depth);
      ResampleInto(source, scaled);
      Bitmap expected(256, 192);
      expected.fill(kBlack);
      scaled.drawTo(expected, int32_t(p.left), int32_t(p.top));
      EXPECT_EQ(FitPicture(picture, depth, c.options), expected);
    }
}

TEST(FitPicture, WholeLeavesBlackAroundAndFillLeavesNone) {
  const ColorRef colour = ColorRef::fromRgb(10, 200, 30);
  const Bitmap portrait = FitPicture(Uniform(300, 600, colour), 24, {Framing::Whole, {}});
  // 96 columns at 80..175.
  for (int y = 0; y < 192; ++y) {
    EXPECT_EQ(portrait.pixel(79, y), kBlack);
    EXPECT_EQ(portrait.pixel(80, y), colour);
    EXPECT_EQ(portrait.pixel(175, y), colour);
    EXPECT_EQ(portrait.pixel(176, y), kBlack);
  }
  for (const auto& [w, h] : {std::pair{300, 600}, {600, 300}, {1, 32767}, {32767, 1}})
    EXPECT_EQ(FitPicture(Uniform(w, h, colour), 24, {Framing::Fill, {}}), Uniform(256, 192, colour)) << w << "x" << h;
}

TEST(FitPicture, WholeRefusesPicturesLessThanAPixelWide) {
  try {
    FitPicture(Bitmap(1, 1000), 24, {Framing::Whole, {}});
    ADD_FAILURE() << "1x1000 was fitted";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("less than half a pixel wide"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tavlin
