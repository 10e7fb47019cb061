/*
 * Encodes made-up screens and checks the decoder and the scorer against them. SomeCells gives
 * cells whose colours can be worked out again, so the round trip is compared pixel by pixel. The
 * scoring tests set a picture drawn from the screen's own bytes, where the error must vanish or
 * nearly so, against a photo, where it must not. Flicker is checked apart from the error, as it
 * depends on the frames alone.
 */
#include <gtest/gtest.h>

#include "convert/convert.h"
#include "convert/screen_encode.h"
#include "convert/screen_score.h"
#include "photo_pictures.h"
#include "base/error.h"
#include "screen/display_palette.h"
#include "screen/frame.h"
#include "screen/frame_render.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"

namespace tavlin {
namespace {

// Cells of one screen: attribute a + row + column, ink where (x * y + plane) % 3 == 0.
ScreenCells SomeCells(int rows, int seed) {
  // The attribute steps by 37, which is odd, so 128 cells in a row get 128 different values and a
  // misplaced cell shows. With seed 1 they run 1, 38, 75, 112, 21.
  ScreenCells cells;
  for (int i = 0; i < 32 * rows; ++i) cells.attributes.push_back(uint8_t((i * 37 + seed) & 0x7F));
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) cells.ink.push_back((x * y + seed) % 3 == 0 ? 1 : 0);
  return cells;
}

// What DecodeFrames reads back is what was encoded, in every mode's layout.
TEST(EncodeScreen, IsReadBackByTheDecoderInEveryMode) {
  for (const ScreenModeInfo& info : AllScreenModes()) {
    // These two modes get an attribute row for each pixel line, 32 * 192 = 6144 cells, the others
    // one for eight lines, 32 * 24 = 768.
    const bool multicolor = info.mode == ScreenMode::MultiColor || info.mode == ScreenMode::DoubleMultiColor;
    std::vector<ScreenCells> frames;
    for (int f = 0; f < FrameCount(info.mode); ++f) frames.push_back(SomeCells(multicolor ? 192 : 24, f));
    const ScreenBytes bytes = EncodeScreen(info.mode, frames);
    ASSERT_EQ(int(bytes.size()), info.rawSize) << info.name;
    const std::vector<Frame> decoded = DecodeFrames(info.mode, bytes);
    // Steps of 5 and 3 share no factor with 8, so the sample still meets every line and column of
    // a character cell: y % 8 runs 0, 5, 2, 7, 4, 1, 6, 3.
    for (size_t f = 0; f < frames.size(); ++f)
      for (int y = 0; y < 192; y += 5)
        for (int x = 0; x < 256; x += 3) {
          const bool ink = frames[f].ink[size_t(y * 256 + x)] != 0;
          int expected = 0;
          if (info.mode == ScreenMode::ThreeColor) {
            expected = ink ? ThreeColorInk(int(f)) : 0;
          } else {
            // For x = 21, y = 10 this is cell 32 * 10 + 2 = 322 with a row per line, else 32 * 1 +
            // 2 = 34.
            const uint8_t a = frames[f].attributes[size_t(32 * (multicolor ? y : y / 8) + x / 8)];
            expected = ink ? InkIndex(a) : PaperIndex(a);
          }
          ASSERT_EQ(decoded[f].index(x, y), expected) << info.name << " frame " << f << " at " << x << "," << y;
        }
  }
  // 10 is 8 + 2 and 13 is 8 + 5; both are bright and share the one bit 0x40, which gives 0x6A.
  EXPECT_EQ(AttributeOf(10, 13), 0x40 | 2 | 5 << 3);
  EXPECT_EQ(AttributeOf(7, 0), 7);
  EXPECT_THROW(EncodeScreen(ScreenMode::GigaScreen, std::vector<ScreenCells>(1)), std::invalid_argument);
}

TEST(ScreenScore, IsZeroForAScreenAgainstItsOwnPictureAndGrowsWithTheError) {
  std::vector<ScreenCells> frames = {SomeCells(24, 1)};
  const ScreenBytes bytes = EncodeScreen(ScreenMode::Normal, frames);
  const Bitmap shown = DecodeScreen(ScreenMode::Normal, bytes);
  const ScreenScore same = ScoreScreen(shown, ScreenMode::Normal, bytes, TavlinPalette(), BlendModel::Light);
  for (const DistanceScore& d : same.distances) {
    EXPECT_EQ(d.mean, 0);
    EXPECT_EQ(d.p95, 0);
  }
  // A single frame has nothing to alternate with, so flicker is empty rather than zero.
  EXPECT_FALSE(same.flicker);
  // The closer view comes first; the checks on distances[0] and distances[1] rely on this order.
  EXPECT_EQ(same.distances[0].sigma, 0.5);
  EXPECT_EQ(same.distances[1].sigma, 1.0);
  // The same screen against a photo: worse close up than from further off.
  const ScreenScore off = ScoreScreen(PortraitPicture(), ScreenMode::Normal, bytes, TavlinPalette(), BlendModel::Light);
  EXPECT_GT(off.distances[0].mean, off.distances[1].mean);
  EXPECT_GT(off.distances[1].p95, off.distances[1].mean);
  EXPECT_EQ(off.errors.size(), 256u * 192u);
  EXPECT_THROW(ScoreScreen(Bitmap(10, 10), ScreenMode::Normal, bytes, TavlinPalette(), BlendModel::Light), Error);
}

// ULAplus and Layer 2 are seen in their own palettes' colours, whatever the display's.
TEST(ScreenScore, SeesTheModesOfTheirOwnPaletteInTheirColours) {
  for (const ScreenMode mode : {ScreenMode::UlaPlus, ScreenMode::Layer2}) {
    ConvertOptions options;
    options.threads = 1;
    const ScreenBytes bytes = Convert(mode, PortraitPicture(), options).bytes;
    const Bitmap shown = DecodeScreen(mode, bytes);
    // DecodeScreen was given no palette, so no error under either display palette means that the
    // score did not take the display's colours.
    for (const DisplayPalette& palette : {TavlinPalette(), *FindBuiltInPalette("fuse")}) {
      const ScreenScore same = ScoreScreen(shown, mode, bytes, palette, BlendModel::Light);
      EXPECT_EQ(same.distances[0].mean, 0) << ModeInfo(mode).name;
      EXPECT_FALSE(same.flicker);
    }
    EXPECT_GT(ScoreScreen(PortraitPicture(), mode, bytes, TavlinPalette(), BlendModel::Light).distances[1].mean, 0);
  }
}

// Two frames: scored as the blend the display makes, flicker as their difference.
TEST(ScreenScore, SeesTwoFramesAsTheirBlendAndTheirDifferenceAsFlicker) {
  ScreenCells black, white;
  black.attributes.assign(768, 0);
  white.attributes.assign(768, 0x47);  // bright white ink
  black.ink.assign(256 * 192, 0);
  white.ink.assign(256 * 192, 1);
  const std::vector<ScreenCells> frames = {black, white};
  const ScreenBytes bytes = EncodeScreen(ScreenMode::GigaScreen, frames);
  const std::vector<Frame> decoded = DecodeFrames(ScreenMode::GigaScreen, bytes);
  for (const BlendModel blend : {BlendModel::Light, BlendModel::Value}) {
    // The picture has to be mixed as the score mixes the frames, or the error would measure the
    // gap between two blend models.
    const Rendering render{blend == BlendModel::Light ? RenderKind::BlendLinear : RenderKind::Preview, 1};
    const Bitmap mix = RenderFrames(ScreenMode::GigaScreen, decoded, render, TavlinPalette());
    const ScreenScore s = ScoreScreen(mix, ScreenMode::GigaScreen, bytes, TavlinPalette(), blend);
    EXPECT_LT(s.distances[1].mean, 0.5);  // the blend, up to its rounding to 8 bits
    ASSERT_TRUE(s.flicker);
    EXPECT_NEAR(*s.flicker, 100, 0.5);  // black against white: the whole lightness range
  }
  // Equal frames flicker by 0, but the value is present, unlike for a one-frame mode.
  const std::vector<ScreenCells> same = {white, white};
  const ScreenBytes steady = EncodeScreen(ScreenMode::GigaScreen, same);
  EXPECT_EQ(*ScoreScreen(PortraitPicture(), ScreenMode::GigaScreen, steady, TavlinPalette(), BlendModel::Light).flicker,
            0);
}

// The first stops lie 20 / 3 apart; 25 is past the end of a third such step, 20, and must still
// give white.
TEST(ErrorHeatMap, RunsFromBlackThroughRedAndYellowToWhite) {
  ScreenScore score;
  score.errors.assign(256 * 192, 0);
  score.errors[1] = 20.0f / 3;
  score.errors[2] = 40.0f / 3;
  score.errors[3] = 25;
  const Bitmap map = ErrorHeatMap(score);
  EXPECT_EQ(map.pixel(0, 0), kBlack);
  EXPECT_EQ(map.pixel(1, 0), ColorRef::fromRgb(255, 0, 0));
  EXPECT_EQ(map.pixel(2, 0), ColorRef::fromRgb(255, 255, 0));
  EXPECT_EQ(map.pixel(3, 0), kWhite);
}

}  // namespace
}  // namespace tavlin
