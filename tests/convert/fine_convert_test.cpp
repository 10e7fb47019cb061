// The fine method as a user meets it: every mode gives a legal page that our
// score puts well ahead of the classic method's on photo-like pictures, the
// same bytes on any number of threads, and options that do what they say.
#include <gtest/gtest.h>

#include <atomic>

#include "convert/convert.h"
#include "convert/fine_blue_noise.h"
#include "convert/fine_dither.h"
#include "convert/screen_score.h"
#include "page_modes.h"
#include "photo_pictures.h"
#include "pictures.h"
#include "base/error.h"
#include "picture/sample_picture.h"
#include "screen/frame.h"
#include "screen/screen_decode.h"

namespace tavlin {
namespace {

using test::PageMode;
using test::kPageModes;


ConvertOptions Fine(int threads = 0) {
  ConvertOptions options;
  options.method = ConvertMethod::Fine;
  options.threads = threads;
  return options;
}

ScreenScore Score(const Bitmap& picture, ScreenMode mode, const ConvertResult& result,
                  const DisplayPalette& palette = TavlinPalette(), BlendModel blend = BlendModel::Light) {
  return ScoreScreen(picture, mode, result.bytes, palette, blend);
}

class FineByMode : public ::testing::TestWithParam<PageMode> {};

// Beats classic by a clear margin at both viewing distances on both photos,
// and the two-frame modes flicker far less.
TEST_P(FineByMode, LooksCloserToPhotosThanClassic) {
  const ScreenMode mode = GetParam().mode;
  for (const Bitmap& photo : {PortraitPicture(), StillLifePicture()}) {
    const ScreenScore classic = Score(photo, mode, Convert(mode, photo));
    const ScreenScore fine = Score(photo, mode, Convert(mode, photo, Fine()));
    EXPECT_LT(fine.distances[1].mean, 0.85 * classic.distances[1].mean);
    EXPECT_LT(fine.distances[0].mean, 0.97 * classic.distances[0].mean);
    EXPECT_LT(fine.distances[1].p95, classic.distances[1].p95);
    if (FrameCount(mode) == 2) {
      EXPECT_LT(*fine.flicker, 0.55 * *classic.flicker);
    }
  }
}

TEST_P(FineByMode, GivesTheSameBytesOnAnyNumberOfThreads) {
  const ScreenMode mode = GetParam().mode;
  const Bitmap photo = StillLifePicture();
  const ConvertResult one = Convert(mode, photo, Fine(1));
  EXPECT_EQ(int(one.bytes.size()), ModeInfo(mode).rawSize);
  EXPECT_EQ(one.preview, DecodeScreen(mode, one.bytes));
  for (const int threads : {2, 3, 0}) EXPECT_EQ(Convert(mode, photo, Fine(threads)).bytes, one.bytes) << threads;
}

TEST_P(FineByMode, StopsWhenToldAndRefusesAPictureOfAnotherSize) {
  struct Stopper : ConvertProgress {
    void setPosition(int) override {}
    bool goOn() override { return ++asked < 3; }
    int asked = 0;
  } stopper;
  ConvertOptions options = Fine(2);
  options.progress = &stopper;
  EXPECT_THROW(Convert(GetParam().mode, PortraitPicture(), options), ConversionCancelled);
  EXPECT_EQ(stopper.asked, 3);
  EXPECT_THROW(Convert(GetParam().mode, Bitmap(255, 192), Fine()), Error);
}

INSTANTIATE_TEST_SUITE_P(Modes, FineByMode, ::testing::ValuesIn(kPageModes),
                         [](const auto& info) { return std::string(info.param.name); });

// Flat colours the palette holds come out as themselves, whatever the mode.
TEST(Fine, RefusesTheModesWithoutAPage) {
  ConvertOptions options;
  options.method = ConvertMethod::Fine;
  for (const ScreenModeInfo& info : EveryScreenMode())
    if (!HasPage(info.mode)) {
      EXPECT_THROW(Convert(info.mode, SamplePicture(), options), Error) << info.name;
    }
}

TEST(Fine, ShowsAPaletteColourAsItself) {
  for (const PageMode& m : kPageModes) {
    const Bitmap picture = UniformPicture(ColorRef::fromRgb(0, 254, 254));  // bright cyan
    const ScreenScore score = Score(picture, m.mode, Convert(m.mode, picture, Fine()));
    EXPECT_LT(score.distances[0].mean, m.mode == ScreenMode::ThreeColor ? 0.5 : 1e-9) << m.name;
  }
}

// A light beige that no blend shows: cells that mix two of their blends show it
// closely, where cells that each take their nearest blend alternate between wrong hues.
TEST(Fine, GigaScreenMixesBlendsForAColourBetweenThem) {
  const Bitmap picture = UniformPicture(ColorRef::fromRgb(200, 172, 122));
  const ScreenScore score = Score(picture, ScreenMode::GigaScreen, Convert(ScreenMode::GigaScreen, picture, Fine()));
  EXPECT_LT(score.distances[1].mean, 2.5);  // 4.4 when each cell took the nearest blend
}

// Converting for the display the screen is shown on beats converting for another.
// 3-Color's refining search evens out its dots beyond what the diffusion
// alone reaches (without it the still life comes to 0.42 of classic's error
// at sigma 1), and its diffusion keeps the close view ahead too.
TEST(Fine, ThreeColorIsRefinedWellAheadOfClassic) {
  constexpr ScreenMode mode = ScreenMode::ThreeColor;
  for (const Bitmap& photo : {PortraitPicture(), StillLifePicture()}) {
    const ScreenScore classic = Score(photo, mode, Convert(mode, photo));
    const ScreenScore fine = Score(photo, mode, Convert(mode, photo, Fine()));
    EXPECT_LT(fine.distances[1].mean, 0.40 * classic.distances[1].mean);
    EXPECT_LT(fine.distances[0].mean, 0.75 * classic.distances[0].mean);
  }
}

TEST(Fine, ConvertsForThePaletteAndTheBlendItIsGiven) {
  const Bitmap photo = PortraitPicture();
  const DisplayPalette& fuse = *FindBuiltInPalette("fuse");
  ConvertOptions forFuse = Fine();
  forFuse.fine.palette = fuse;
  const ConvertResult fuseScreen = Convert(ScreenMode::Normal, photo, forFuse);
  const ConvertResult tavlinScreen = Convert(ScreenMode::Normal, photo, Fine());
  EXPECT_NE(fuseScreen.bytes, tavlinScreen.bytes);
  EXPECT_LT(Score(photo, ScreenMode::Normal, fuseScreen, fuse).distances[1].mean,
            Score(photo, ScreenMode::Normal, tavlinScreen, fuse).distances[1].mean);

  ConvertOptions byValue = Fine();
  byValue.fine.blend = BlendModel::Value;
  const ConvertResult valueScreen = Convert(ScreenMode::GigaScreen, photo, byValue);
  const ConvertResult lightScreen = Convert(ScreenMode::GigaScreen, photo, Fine());
  const auto seen = [&](const ConvertResult& r, BlendModel blend) {
    return Score(photo, ScreenMode::GigaScreen, r, TavlinPalette(), blend).distances[1].mean;
  };
  EXPECT_LT(seen(valueScreen, BlendModel::Value), seen(lightScreen, BlendModel::Value));
  EXPECT_LT(seen(lightScreen, BlendModel::Light), seen(valueScreen, BlendModel::Light));
}

TEST(Fine, FlickerWeighsAgainstAccuracy) {
  const Bitmap photo = StillLifePicture();
  ConvertOptions free = Fine(), strict = Fine();
  free.fine.flicker = 0;
  strict.fine.flicker = 100;
  const ScreenScore loose = Score(photo, ScreenMode::GigaScreen, Convert(ScreenMode::GigaScreen, photo, free));
  const ScreenScore tight = Score(photo, ScreenMode::GigaScreen, Convert(ScreenMode::GigaScreen, photo, strict));
  EXPECT_LT(*tight.flicker, 0.8 * *loose.flicker);
  EXPECT_LT(loose.distances[1].mean, tight.distances[1].mean);
}

// Every dither gives its own legal page; strength 0 spreads nothing, as none does.
TEST(Fine, EveryDitherAndStrengthMakesItsOwnScreen) {
  const Bitmap photo = PortraitPicture();
  for (const ScreenMode mode : {ScreenMode::Normal, ScreenMode::ThreeColor}) {
    std::vector<ScreenBytes> seen;
    for (const FineDitherInfo& d : FineDithers()) {
      ConvertOptions options = Fine();
      options.fine.dither = d.dither;
      const ScreenBytes bytes = Convert(mode, photo, options).bytes;
      EXPECT_EQ(int(bytes.size()), ModeInfo(mode).rawSize);
      for (const ScreenBytes& other : seen) EXPECT_NE(bytes, other) << d.name;
      seen.push_back(bytes);
    }
    ConvertOptions none = Fine(), weak = Fine(), half = Fine();
    none.fine.dither = FineDither::None;
    weak.fine.strength = 0;
    half.fine.strength = 50;
    EXPECT_EQ(Convert(mode, photo, weak).bytes, Convert(mode, photo, none).bytes);
    EXPECT_NE(Convert(mode, photo, half).bytes, Convert(mode, photo, Fine()).bytes);
  }
}

TEST(FineDithers, AreNamedAndOrderedAsTheirPublishedForms) {
  EXPECT_EQ(FineDitherFromName("Floyd-Steinberg"), FineDither::FloydSteinberg);
  EXPECT_EQ(FineDitherName(FineDither::JarvisJudiceNinke), "jarvis");
  EXPECT_FALSE(FineDitherFromName("nearest"));
  // The 4x4 Bayer matrix, row by row.
  const int bayer4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
  for (int i = 0; i < 16; ++i)
    EXPECT_DOUBLE_EQ(OrderedThreshold(FineDither::Bayer4, i % 4, i / 4), (bayer4[i] + 0.5) / 16 - 0.5) << i;
  EXPECT_EQ(OrderedThreshold(FineDither::Bayer8, 8, 8), OrderedThreshold(FineDither::Bayer8, 0, 0));
  double total = 0;
  for (const DiffusionShare& s : DiffusionKernel(FineDither::JarvisJudiceNinke)) total += s.weight;
  EXPECT_DOUBLE_EQ(total, 1);
  total = 0;
  for (const DiffusionShare& s : DiffusionKernel(FineDither::Atkinson)) total += s.weight;
  EXPECT_DOUBLE_EQ(total, 0.75);
  EXPECT_EQ(DiffusionKernel(FineDither::Stucki).size(), 12u);
  EXPECT_TRUE(DiffusionKernel(FineDither::Bayer8).empty());
}

// Every level of the blue-noise mask spreads its pixels evenly: each level's
// pixels are never neighbours while they are sparse, and any 8x8 block holds
// close to its share (white noise strays by 12 either way at half).
TEST(FineDithers, BlueNoiseSpreadsEveryLevelEvenly) {
  const std::vector<uint16_t>& rank = BlueNoiseRanks();
  constexpr int side = kBlueNoiseSide;
  ASSERT_EQ(rank.size(), size_t(side * side));
  std::vector<int> seen(rank.size());
  for (const uint16_t r : rank) ++seen[r];
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), side * side);
  const auto on = [&](int x, int y, int level) { return rank[size_t((y & (side - 1)) * side + (x & (side - 1)))] < level; };
  for (int tenth = 1; tenth < 10; ++tenth) {
    const int level = side * side * tenth / 10;
    for (int by = 0; by < side; by += 8)
      for (int bx = 0; bx < side; bx += 8) {
        int count = 0;
        for (int y = by; y < by + 8; ++y)
          for (int x = bx; x < bx + 8; ++x) count += on(x, y, level);
        EXPECT_NEAR(count, 64 * tenth / 10.0, 4.5) << tenth << " " << bx << " " << by;
      }
    if (tenth > 1) continue;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if (on(x, y, level)) {
          EXPECT_FALSE(on(x + 1, y, level) || on(x, y + 1, level) || on(x + 1, y + 1, level) || on(x - 1, y + 1, level))
              << x << " " << y;
        }
  }
  EXPECT_EQ(OrderedThreshold(FineDither::BlueNoise, 3 + side, 5), OrderedThreshold(FineDither::BlueNoise, 3, 5 + side));
  EXPECT_DOUBLE_EQ(OrderedThreshold(FineDither::BlueNoise, 7, 9), (rank[size_t(9 * side + 7)] + 0.5) / (side * side) - 0.5);
  EXPECT_EQ(FineDitherFromName("Blue-Noise"), FineDither::BlueNoise);
}

}  // namespace
}  // namespace tavlin
