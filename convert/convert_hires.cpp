#include "convert/convert_hires.h"

#include <array>
#include <vector>

#include "convert/colour_lookup.h"
#include "convert/dither_engine.h"
#include "screen/display_palette.h"
#include "base/error.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"

namespace tavlin {

namespace {

constexpr int kPairs = 4;

LookupColour FromColour(ColorRef c) { return {c.red(), c.green(), c.blue()}; }

struct Reduced {
  std::vector<uint8_t> ink;  // one per hi-res pixel, row by row: 1 where the ink shows
  int64_t cost = 0;
};

Reduced Reduce(const Bitmap& picture, const LookupColour& ink, const LookupColour& paper,
               const ConvertOptions& options, int pass) {
  const int step = picture.width() == kHiresWidth ? 1 : 2;
  const PairLookup lookup(paper, ink);
  DitherEngine engine(options.ditherMode, kHiresWidth, lookup);
  Reduced out{std::vector<uint8_t>(size_t(kHiresWidth) * kScreenHeight), 0};
  for (int y = 0; y < kScreenHeight; ++y) {
    CheckGoOn(options.progress);
    for (int32_t x = engine.column(); x >= 0 && x < kHiresWidth; x = engine.column()) {
      const LookupColour source = FromColour(picture.pixel(x / step, y));
      LookupColour chosen;
      out.ink[size_t(y) * kHiresWidth + size_t(x)] = uint8_t(engine.ditherPixel(source, chosen));
      out.cost += SquaredDistance(source, chosen);
    }
    engine.nextRow();
    if (options.progress) options.progress->setPosition((pass * kScreenHeight + y) / kPairs);
  }
  return out;
}

}  // namespace

ConvertResult ConvertTimexHires(const Bitmap& picture, const ConvertOptions& options) {
  if ((picture.width() != kHiresWidth && picture.width() != kScreenWidth) || picture.height() != kScreenHeight)
    throw Error("Timex hi-res converts a 512x192 or 256x192 picture, not " + std::to_string(picture.width()) + "x" +
                std::to_string(picture.height()));
  const std::array<ColorRef, 16>& colours = TavlinPalette().colours;
  int bestInk = 0;
  Reduced best;
  for (int ink = 0; ink < kPairs; ++ink) {
    Reduced r = Reduce(picture, FromColour(colours[size_t(8 + ink)]), FromColour(colours[size_t(15 - ink)]),
                       options, ink);
    if (ink == 0 || r.cost < best.cost) {
      best = std::move(r);
      bestInk = ink;
    }
  }

  ConvertResult result;
  result.bytes.assign(size_t(kTimexHiresSize), 0);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kHiresWidth; ++x)
      if (best.ink[size_t(y) * kHiresWidth + size_t(x)]) {
        const int column = x / 8;
        result.bytes[size_t((column % 2) * kBitmapSize + ScreenOffset(y, column / 2))] |= uint8_t(0x80 >> (x % 8));
      }
  result.bytes[size_t(2 * kBitmapSize)] = TimexHiresPort(bestInk);
  result.preview = DecodeScreen(ScreenMode::TimexHires, result.bytes);
  if (options.progress) options.progress->setPosition(0);
  return result;
}

}  // namespace tavlin
