#include <gtest/gtest.h>

#include "screen/frame.h"
#include "screen/frame_render.h"
#include "screen/layout.h"
#include "screen/palette_file.h"
#include "screen/plane.h"
#include "screen/screen_decode.h"
#include "screen/srgb.h"
#include "support/fnv1a.h"
#include "support/noise_bytes.h"

namespace tavlin {
namespace {

constexpr ColorRef Rgb(int r, int g, int b) { return ColorRef::fromRgb(uint8_t(r), uint8_t(g), uint8_t(b)); }

const DisplayPalette& Builtin(std::string_view name) {
  const DisplayPalette* p = FindBuiltInPalette(name);
  if (!p) throw std::runtime_error("no palette " + std::string(name));
  return *p;
}

ScreenBytes Part(const ScreenBytes& list, int from, int size) {
  ScreenBytes part;
  part.assign(list.begin() + from, list.begin() + from + size);
  return part;
}

Bitmap Render(ScreenMode mode, const ScreenBytes& bytes, Rendering r, const DisplayPalette& p = TavlinPalette()) {
  return RenderFrames(mode, DecodeFrames(mode, bytes), r, p);
}

TEST(Frames, EachFrameOfATwoScreenModeIsItsHalfDecodedAlone) {
  struct Case {
    ScreenMode two, one;
    int half;
  };
  for (const Case c : {Case{ScreenMode::GigaScreen, ScreenMode::Normal, kScreenSize},
                       Case{ScreenMode::DoubleMultiColor, ScreenMode::MultiColor, kMultiColorSize}}) {
    const ScreenBytes bytes = test::NoiseBytes(2 * c.half, 77);
    const std::vector<Frame> frames = DecodeFrames(c.two, bytes);
    ASSERT_EQ(frames.size(), 2u);
    for (int f = 0; f < 2; ++f) {
      const ScreenBytes half = Part(bytes, f * c.half, c.half);
      EXPECT_EQ(frames[size_t(f)], DecodeFrames(c.one, half).front()) << ModeInfo(c.two).name << f;
      EXPECT_EQ(Render(c.two, bytes, {RenderKind::Frame, f + 1}), DecodeScreen(c.one, half)) << ModeInfo(c.two).name;
    }
  }
}

TEST(Frames, ThreeColorFramesAreThePlanesInTheirInks) {
  const ScreenBytes bytes = test::NoiseBytes(kThreeColorSize, 5);
  const std::vector<Frame> frames = DecodeFrames(ScreenMode::ThreeColor, bytes);
  ASSERT_EQ(frames.size(), 3u);
  const uint8_t inks[3] = {10, 12, 9};  // bright red, green, blue
  for (int p = 0; p < 3; ++p) {
    Bitmap plane(256, 192);
    UnpackPlane(Part(bytes, p * kBitmapSize, kBitmapSize), plane);
    int set = 0;
    for (int y = 0; y < 192; ++y)
      for (int x = 0; x < 256; ++x) {
        const bool on = plane.pixel(x, y) == kWhite;
        set += on;
        ASSERT_EQ(frames[size_t(p)].index(x, y), on ? inks[p] : 0) << p << " " << x << "," << y;
      }
    EXPECT_GT(set, 1000);
  }
  const Bitmap red = Render(ScreenMode::ThreeColor, bytes, {RenderKind::Frame, 1}, Builtin("fuse"));
  for (int x = 0; x < 8; ++x)
    EXPECT_EQ(red.pixel(x, 0), (bytes[0] & (0x80 >> x)) ? Rgb(255, 0, 0) : kBlack) << x;
}

TEST(Frames, FrameCountsAndShortThreeColorPlanes) {
  for (const ScreenModeInfo& m : AllScreenModes())
    EXPECT_EQ(int(DecodeFrames(m.mode, ScreenBytes()).size()), FrameCount(m.mode)) << m.name;
  ScreenBytes bytes = test::NoiseBytes(2 * kBitmapSize - 1, 9);  // green one byte short
  const std::vector<Frame> frames = DecodeFrames(ScreenMode::ThreeColor, bytes);
  EXPECT_NE(frames[0], Frame());
  EXPECT_EQ(frames[1], Frame());
  EXPECT_EQ(frames[2], Frame());
}

// The preview of two frames mixes level by level with halves rounded up; with
// Tavlin's palette that is the sum of the half levels the pages show.
TEST(Render, PreviewMixesTwoFramesLevelByLevel) {
  ScreenBytes bytes;
  bytes.assign(kGigaScreenSize, 0);
  bytes[size_t(AttributeOffset(0, 0))] = 0x40 | 7;                // bright white ink
  bytes[size_t(kScreenSize + AttributeOffset(0, 0))] = 3 << 3;    // magenta paper
  bytes[0] = 0x80;
  const Rendering preview;
  EXPECT_EQ(Render(ScreenMode::GigaScreen, bytes, preview).pixel(0, 0), Rgb(127 + 64, 127, 127 + 64));
  EXPECT_EQ(Render(ScreenMode::GigaScreen, bytes, preview, Builtin("fuse")).pixel(0, 0), Rgb(0xE0, 0x80, 0xE0));
  EXPECT_EQ(Render(ScreenMode::GigaScreen, bytes, {RenderKind::BlendLinear, 1}, Builtin("fuse")).pixel(0, 0),
            Rgb(0xE2, 0xBC, 0xE2));
  EXPECT_EQ(Render(ScreenMode::GigaScreen, bytes, {RenderKind::Frame, 2}, Builtin("fuse")).pixel(0, 0),
            Rgb(0xC0, 0, 0xC0));
}

TEST(Render, ThreeColorPreviewIsThePageWhateverThePalette) {
  const ScreenBytes bytes = test::NoiseBytes(kThreeColorSize, 11);
  for (const DisplayPalette& p : BuiltInPalettes())
    EXPECT_EQ(Render(ScreenMode::ThreeColor, bytes, Rendering{}, p), DecodeScreen(ScreenMode::ThreeColor, bytes))
        << p.name;
  // In linear light, white made of three planes shown in turn is a third as bright.
  ScreenBytes white;
  white.assign(kThreeColorSize, 0xFF);
  EXPECT_EQ(Render(ScreenMode::ThreeColor, white, {RenderKind::BlendLinear, 1}, Builtin("fuse")).pixel(5, 5),
            Rgb(156, 156, 156));
}

TEST(Render, LinearOfEqualFramesIsThatFrame) {
  for (int v = 0; v < 256; ++v) ASSERT_EQ(LinearToSrgb(SrgbToLinear(uint8_t(v))), v);
  const ScreenBytes screen = test::NoiseBytes(kScreenSize, 3);
  ScreenBytes twice = screen;
  twice.insert(twice.end(), screen.begin(), screen.end());
  for (const DisplayPalette& p : BuiltInPalettes())
    EXPECT_EQ(Render(ScreenMode::GigaScreen, twice, {RenderKind::BlendLinear, 1}, p),
              Render(ScreenMode::Normal, screen, {RenderKind::Frame, 1}, p))
        << p.name;
  EXPECT_EQ(LinearToSrgb(0.5), 188);
  EXPECT_EQ(LinearToSrgb(-1), 0);
  EXPECT_EQ(LinearToSrgb(2), 255);
}

TEST(Render, FrameNumbersOutsideTheModeAreRefused) {
  const std::vector<Frame> one = DecodeFrames(ScreenMode::Normal, ScreenBytes());
  EXPECT_THROW(RenderFrames(ScreenMode::Normal, one, {RenderKind::Frame, 2}, TavlinPalette()), std::invalid_argument);
  EXPECT_THROW(RenderFrames(ScreenMode::Normal, one, {RenderKind::Frame, 0}, TavlinPalette()), std::invalid_argument);
}

// Whole-output lock of every renderer under two palettes: a change to a mix, a
// rounding or a palette moves one of these.
TEST(Render, LockOfNoiseInEveryModeAndRenderer) {
  struct Case {
    ScreenMode mode;
    const char* rendering;
    const char* palette;
    uint64_t hash;
  };
  const Case cases[] = {
      {ScreenMode::Normal, "linear", "fuse", 0xdbe565bfd6d2006cull},
      {ScreenMode::MultiColor, "frame:1", "zesarux-real", 0x2c62afabb13e864bull},
      {ScreenMode::GigaScreen, "preview", "fuse", 0x278637de2d39bd22ull},
      {ScreenMode::GigaScreen, "linear", "zesarux-real", 0x39718f7134ff65f7ull},
      {ScreenMode::GigaScreen, "frame:2", "mame", 0xd3753d4ff541da29ull},
      {ScreenMode::DoubleMultiColor, "preview", "zesarux-old", 0x080ab3593a8f2445ull},
      {ScreenMode::DoubleMultiColor, "linear", "fuse", 0x6badbf2ff7107a10ull},
      {ScreenMode::ThreeColor, "linear", "zesarux-real", 0x08b9ad9e29508925ull},
      {ScreenMode::ThreeColor, "frame:3", "fuse", 0x4ca07776f84ec23full},
  };
  for (const Case& c : cases) {
    const ScreenBytes bytes = test::NoiseBytes(ModeInfo(c.mode).rawSize, 0x9E3779B9u);
    const uint64_t h = test::HashBitmap(Render(c.mode, bytes, *ParseRendering(c.rendering), Builtin(c.palette)));
    EXPECT_EQ(h, c.hash) << ModeInfo(c.mode).name << " " << c.rendering << " " << c.palette;
  }
}

TEST(Render, RenderingNames) {
  struct Case {
    const char* text;
    std::optional<Rendering> parsed;
  };
  const Case cases[] = {
      {"preview", Rendering{RenderKind::Preview, 1}}, {"linear", Rendering{RenderKind::BlendLinear, 1}},
      {"frame:1", Rendering{RenderKind::Frame, 1}},   {"frame:3", Rendering{RenderKind::Frame, 3}},
      {"frame:0", std::nullopt},                      {"frame:", std::nullopt},
      {"frame:2x", std::nullopt},                     {"frame:-1", std::nullopt},
      {"Preview", std::nullopt},                      {"blend", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRendering(c.text), c.parsed) << c.text;
    if (c.parsed) {
      EXPECT_EQ(RenderingName(*c.parsed), c.text);
    }
  }
}

TEST(Palettes, BuiltInLevelSets) {
  ASSERT_EQ(BuiltInPalettes().front().name, "tavlin");
  EXPECT_EQ(&TavlinPalette(), &BuiltInPalettes().front());
  const DisplayPalette& fuse = Builtin("FUSE");
  EXPECT_EQ(fuse.colours[1], Rgb(0, 0, 0xC0));
  EXPECT_EQ(fuse.colours[6], Rgb(0xC0, 0xC0, 0));
  EXPECT_EQ(fuse.colours[8], kBlack);
  EXPECT_EQ(fuse.colours[12], Rgb(0, 0xFF, 0));
  EXPECT_EQ(Builtin("mame").colours[7], Rgb(0xBF, 0xBF, 0xBF));
  EXPECT_EQ(Builtin("zesarux-old").colours[3], Rgb(0xCD, 0, 0xCD));
  EXPECT_EQ(FindBuiltInPalette("nonesuch"), nullptr);
  for (const DisplayPalette& p : BuiltInPalettes()) EXPECT_FALSE(p.origin.empty()) << p.name;
}

}  // namespace
}  // namespace tavlin
