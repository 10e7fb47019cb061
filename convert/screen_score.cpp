#include "convert/screen_score.h"

#include <algorithm>
#include <cmath>

#include "convert/colour_science.h"
#include "convert/gaussian_blur.h"
#include "convert/convert_options.h"
#include "screen/frame.h"
#include "screen/frame_render.h"
#include "screen/layout.h"
#include "screen/palette_screen.h"
#include "screen/screen_decode.h"

namespace tavlin {

namespace {

constexpr size_t kPixels = size_t(kScreenWidth) * kScreenHeight;

std::vector<Linear> LightOf(const Bitmap& picture) {
  std::vector<Linear> light(kPixels);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) light[size_t(y) * kScreenWidth + size_t(x)] = ToLinear(picture.pixel(x, y));
  return light;
}

// What the display shows, in light.
std::vector<Linear> ShownLight(ScreenMode mode, const std::vector<Frame>& frames, const DisplayPalette& palette,
                               BlendModel blend) {
  if (frames.size() != 2 || blend == BlendModel::Value)
    return LightOf(RenderFrames(mode, frames, Rendering{}, palette));
  std::vector<Linear> light(kPixels);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const Linear a = ToLinear(palette.colours[frames[0].index(x, y)]);
      const Linear b = ToLinear(palette.colours[frames[1].index(x, y)]);
      light[size_t(y) * kScreenWidth + size_t(x)] = {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
    }
  return light;
}

std::vector<Linear> FrameLight(const Frame& frame, const DisplayPalette& palette) {
  std::vector<Linear> light(kPixels);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      light[size_t(y) * kScreenWidth + size_t(x)] = ToLinear(palette.colours[frame.index(x, y)]);
  return light;
}

double Percentile95(std::vector<float> values) {
  const size_t at = size_t(std::ceil(0.95 * double(values.size()))) - 1;
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(at), values.end());
  return values[at];
}

}  // namespace

ScreenScore ScoreScreen(const Bitmap& picture, ScreenMode mode, const ScreenBytes& bytes, const DisplayPalette& palette,
                        BlendModel blend) {
  RequireScreenPicture(picture, "score");
  // ULAplus and Layer 2 show their own palettes' colours, whatever the display's.
  const bool ownPalette = HasOwnPalette(mode);
  const std::vector<Frame> frames = ownPalette ? std::vector<Frame>() : DecodeFrames(mode, bytes);
  const std::vector<Linear> wanted = LightOf(picture);
  const std::vector<Linear> shown =
      ownPalette ? LightOf(DecodeScreen(mode, bytes)) : ShownLight(mode, frames, palette, blend);
  ScreenScore score;
  for (size_t d = 0; d < kScoreSigmas.size(); ++d) {
    const double sigma = kScoreSigmas[d];
    const std::vector<Linear> a = GaussianBlur(wanted, kScreenWidth, kScreenHeight, sigma);
    const std::vector<Linear> b = GaussianBlur(shown, kScreenWidth, kScreenHeight, sigma);
    std::vector<float> errors(kPixels);
    double sum = 0;
    for (size_t i = 0; i < kPixels; ++i) {
      const double e = Ciede2000(ToCieLab(a[i]), ToCieLab(b[i]));
      errors[i] = float(e);
      sum += e;
    }
    score.distances[d] = {sigma, sum / double(kPixels), Percentile95(errors)};
    if (sigma == 1.0) score.errors = std::move(errors);
  }
  if (frames.size() == 2) {
    const std::vector<Linear> a = GaussianBlur(FrameLight(frames[0], palette), kScreenWidth, kScreenHeight, 1.0);
    const std::vector<Linear> b = GaussianBlur(FrameLight(frames[1], palette), kScreenWidth, kScreenHeight, 1.0);
    double sum = 0;
    for (size_t i = 0; i < kPixels; ++i) sum += std::abs(ToCieLab(a[i]).l - ToCieLab(b[i]).l);
    score.flicker = sum / double(kPixels);
  }
  return score;
}

Bitmap ErrorHeatMap(const ScreenScore& score, double full) {
  Bitmap map(kScreenWidth, kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const double t = std::clamp(score.errors[size_t(y) * kScreenWidth + size_t(x)] / full, 0.0, 1.0) * 3;
      const auto level = [&](double from) { return uint8_t(std::lround(std::clamp(t - from, 0.0, 1.0) * 255)); };
      map.setPixel(x, y, ColorRef::fromRgb(level(0), level(1), level(2)));
    }
  return map;
}

}  // namespace tavlin
