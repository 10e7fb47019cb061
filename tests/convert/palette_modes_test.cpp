// The ULAplus and Layer 2 converters: whole outputs locked on fixed pictures,
// and the files read back by decoders of the tests' own, written from the
// machines' descriptions rather than from the program's.
#include <gtest/gtest.h>

#include <set>

#include "convert/convert.h"
#include "picture/sample_picture.h"
#include "pictures.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"
#include "support/fnv1a.h"

namespace tavlin::test {
namespace {

uint8_t Expand3(int v) { return uint8_t(v * 255 / 7 + (v == 2 || v == 4 || v == 6 ? 1 : 0)); }  // 0 36 73 109 146 182 219 255

// A ULAplus screen as its hardware shows it: palette (flash*2 + bright), ink 0-7, paper 8-15; GRB 3:3:2.
ColorRef UlaPlusPixel(const std::vector<uint8_t>& bytes, int x, int y) {
  const int bitmap = ((y & 0xc0) << 5) | ((y & 7) << 8) | ((y & 0x38) << 2) | (x >> 3);
  const uint8_t attribute = bytes[size_t(6144 + (y / 8) * 32 + x / 8)];
  const bool ink = bytes[size_t(bitmap)] & (0x80 >> (x & 7));
  const int entry = (attribute >> 6) * 16 + (ink ? (attribute & 7) : 8 + ((attribute >> 3) & 7));
  const uint8_t grb = bytes[size_t(6912 + entry)];
  const int b = grb & 3;
  return ColorRef::fromRgb(Expand3((grb >> 2) & 7), Expand3(grb >> 5), Expand3(b * 2 + (b ? 1 : 0)));
}

// A Layer 2 file: 49152 pixel bytes in the default palette (RRRGGGBB, low blue the OR of the two), or 512
// palette bytes (RRRGGGBB, then the low blue bit) first.
ColorRef Layer2Pixel(const std::vector<uint8_t>& bytes, int x, int y) {
  const bool own = bytes.size() == 49664;
  const uint8_t index = bytes[size_t((own ? 512 : 0) + y * 256 + x)];
  const uint8_t high = own ? bytes[size_t(2 * index)] : index;
  const int lowBlue = own ? bytes[size_t(2 * index + 1)] & 1 : ((index & 3) ? 1 : 0);
  return ColorRef::fromRgb(Expand3(high >> 5), Expand3((high >> 2) & 7), Expand3((high & 3) * 2 + lowBlue));
}

template <typename Pixel>
void ExpectPreviewIs(const ConvertResult& result, Pixel pixel) {
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x)
      ASSERT_EQ(result.preview.pixel(x, y).value, pixel(result.bytes, x, y).value) << x << "," << y;
}

struct Lock {
  const char* name;
  ScreenMode mode;
  bool choosePalette;
  bool noise;
  uint64_t bytes, preview;
};

// Recorded once the previews had been looked at.
const Lock kLocks[] = {
    {"ulaplus_sample", ScreenMode::UlaPlus, false, false, 0x0bfbc682f75b7524u, 0xe17bd59cdf2fbd9eu},
    {"ulaplus_noise", ScreenMode::UlaPlus, false, true, 0xa82a3089aa35db7cu, 0xf92ae5cca9ec3403u},
    {"layer2_sample", ScreenMode::Layer2, false, false, 0x4ad2de157254be03u, 0xe9920e83cbe86d17u},
    {"layer2_noise", ScreenMode::Layer2, false, true, 0x9989350c1f361f7eu, 0x31e826eee44a5698u},
    {"layer2_own_sample", ScreenMode::Layer2, true, false, 0x0189036c8459165bu, 0x6c996a2ff76e783du},
    {"layer2_own_noise", ScreenMode::Layer2, true, true, 0x661719c999bf9a73u, 0x3a22629f327323dau},
};

TEST(PaletteModes, WholeOutputsAreLockedAndShowWhatTheMachineShows) {
  for (const Lock& lock : kLocks) {
    SCOPED_TRACE(lock.name);
    ConvertOptions options;
    options.choosePalette = lock.choosePalette;
    const ConvertResult result = Convert(lock.mode, lock.noise ? NoisePicture() : SamplePicture(), options);
    if (lock.mode == ScreenMode::UlaPlus) {
      ASSERT_EQ(int(result.bytes.size()), 6976);
      ExpectPreviewIs(result, UlaPlusPixel);
    } else {
      ASSERT_EQ(int(result.bytes.size()), lock.choosePalette ? 49664 : 49152);
      ExpectPreviewIs(result, Layer2Pixel);
    }
    EXPECT_EQ(result.preview, DecodeScreen(lock.mode, result.bytes));
    EXPECT_EQ(HashBytes(result.bytes), lock.bytes);
    EXPECT_EQ(HashBitmap(result.preview), lock.preview);
  }
}

TEST(PaletteModes, AFlatColourOnTheMachinesGridComesOutExactly) {
  // Red 5, green 2, blue 3 of three bits: Layer 2's default index is RRRGGGBB with blue's two high bits.
  const ColorRef colour = ColorRef::fromRgb(Expand3(5), Expand3(2), Expand3(7));
  const Bitmap flat = UniformPicture(colour);
  const ConvertResult layer2 = Convert(ScreenMode::Layer2, flat);
  EXPECT_EQ(std::set<uint8_t>(layer2.bytes.begin(), layer2.bytes.end()), std::set<uint8_t>{0b10101011});
  ConvertOptions own;
  own.choosePalette = true;
  const ConvertResult chosen = Convert(ScreenMode::Layer2, flat, own);
  EXPECT_EQ(chosen.bytes[0], 0b10101011);
  EXPECT_EQ(chosen.bytes[1], 1);
  for (int x = 0; x < 256; x += 17) EXPECT_EQ(chosen.preview.pixel(x, 100), colour);
  const ConvertResult ulaplus = Convert(ScreenMode::UlaPlus, flat);
  for (int y = 0; y < 192; y += 13)
    for (int x = 0; x < 256; x += 11) EXPECT_EQ(ulaplus.preview.pixel(x, y), colour);
}

TEST(PaletteModes, UlaPlusUsesAllFourPalettesOnAColourfulPicture) {
  const ConvertResult result = Convert(ScreenMode::UlaPlus, SamplePicture());
  std::set<int> palettes;
  for (int i = 0; i < 768; ++i) palettes.insert(result.bytes[size_t(6144 + i)] >> 6);
  EXPECT_EQ(palettes.size(), 4u);
}

}  // namespace
}  // namespace tavlin::test
