// What a page previews after converting is what its saved file shows: decoding a
// converter's own bytes gives exactly the converter's preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/convert.h"
#include "convert/pictures.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/sample_picture.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"

namespace tavlin {
namespace {

// Hue across, brightness down, and a fine checker in the lower third: colour
// runs, gradients and detail finer than a cell.
Bitmap ColourField() {
  Bitmap picture(kScreenWidth, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int level = 255 - y;
      const int r = x < 128 ? 255 - 2 * x : 2 * x - 256;
      const int g = x < 170 ? x * 3 / 2 : 255 - (x - 170) * 3;
      const int b = (x * 5 + y * 3) % 256;
      const bool checker = y >= 128 && ((x ^ y) & 1);
      picture.setPixel(x, y, checker ? kWhite : ColorRef::fromRgb(uint8_t(r * level / 255), uint8_t(g * level / 255),
                                                                 uint8_t(b * level / 255)));
    }
  return picture;
}

// The sample, a made-up colour field, noise, and a small picture file fitted to the screen.
std::vector<Bitmap> Pictures() {
  return {SamplePicture(), ColourField(), NoisePicture(),
          FitPicture(LoadPicture(TAVLIN_TEST_DATA "/pictures/bmp-24.bmp").picture, 32)};
}

class DecodeRoundTrip : public ::testing::TestWithParam<ScreenMode> {};

TEST_P(DecodeRoundTrip, DecodingTheConvertersBytesGivesItsPreview) {
  const ScreenMode mode = GetParam();
  for (const Bitmap& picture : Pictures()) {
    const ConvertResult result = Convert(mode, picture);
    ASSERT_EQ(int(result.bytes.size()), ModeInfo(mode).rawSize);
    EXPECT_EQ(DecodeScreen(mode, result.bytes), result.preview);
  }
}

INSTANTIATE_TEST_SUITE_P(AllModes, DecodeRoundTrip,
                         ::testing::Values(ScreenMode::ThreeColor, ScreenMode::DoubleMultiColor, ScreenMode::MultiColor,
                                           ScreenMode::GigaScreen, ScreenMode::Normal, ScreenMode::TimexHires,
                                           ScreenMode::MultiColor4, ScreenMode::MultiColor2),
                         [](const ::testing::TestParamInfo<ScreenMode>& info) {
                           return std::string(ModeInfo(info.param).name);
                         });

}  // namespace
}  // namespace tavlin
