#include "convert/convert_layer2.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "convert/dither_engine.h"
#include "convert/palette_choice.h"
#include "screen/layout.h"
#include "screen/palette_screen.h"
#include "screen/screen_decode.h"

namespace tavlin {

namespace {

constexpr int kColours = 256;
constexpr int kRefinements = 4;

constexpr std::array<int32_t, 8> kLevels = {ExpandThreeBits(0), ExpandThreeBits(1), ExpandThreeBits(2),
                                            ExpandThreeBits(3), ExpandThreeBits(4), ExpandThreeBits(5),
                                            ExpandThreeBits(6), ExpandThreeBits(7)};
constexpr ColourGrid kGrid{kLevels, kLevels, kLevels};

LookupColour FromColorRef(ColorRef c) { return {c.red(), c.green(), c.blue()}; }

int Level(int32_t value) { return int(std::find(kLevels.begin(), kLevels.end(), value) - kLevels.begin()); }

// The picture's colours, each once with the number of its pixels, in colour order.
std::vector<WeightedColour> PictureColours(const Bitmap& picture) {
  std::vector<uint32_t> values;
  values.reserve(size_t(kLayer2PixelsSize));
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) values.push_back(picture.pixel(x, y).value);
  std::sort(values.begin(), values.end());
  std::vector<WeightedColour> colours;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0 && values[i] == values[i - 1])
      ++colours.back().weight;
    else
      colours.push_back({FromColorRef(ColorRef{values[i]}), 1});
  }
  return colours;
}

// The palette chosen for the picture as 512 bytes, unused entries black.
std::vector<uint8_t> ChosenPalette(const Bitmap& picture, std::vector<LookupColour>& colours) {
  const std::vector<WeightedColour> weighted = PictureColours(picture);
  colours = ChooseColours(weighted, kColours, kGrid);
  RefineColours(colours, weighted, kGrid, kRefinements);
  std::vector<uint8_t> bytes(size_t(kLayer2PaletteSize), 0);
  for (size_t i = 0; i < colours.size(); ++i) {
    const int r = Level(colours[i].red), g = Level(colours[i].green), b = Level(colours[i].blue);
    bytes[2 * i] = uint8_t(r << 5 | g << 2 | b >> 1);
    bytes[2 * i + 1] = uint8_t(b & 1);
  }
  return bytes;
}

}  // namespace

ConvertResult ConvertLayer2(const Bitmap& picture, const ConvertOptions& options) {
  if (picture.width() != kScreenWidth || picture.height() != kScreenHeight)
    throw std::invalid_argument("ConvertLayer2: the picture must be 256x192");
  ConvertResult result;
  std::vector<LookupColour> colours;
  if (options.choosePalette) {
    result.bytes = ChosenPalette(picture, colours);
  } else {
    for (int i = 0; i < kColours; ++i) {
      const ColorRef c = Layer2Colour(Layer2Entry(Layer2DefaultPalette(), i));
      colours.push_back(FromColorRef(c));
    }
  }
  const size_t pixels = result.bytes.size();
  result.bytes.resize(pixels + size_t(kLayer2PixelsSize), 0);

  const PaletteLookup lookup(colours);
  DitherEngine engine(options.ditherMode, kScreenWidth, lookup);
  if (options.progress) options.progress->setRange(0, kScreenHeight - 1);
  for (int y = 0; y < kScreenHeight; ++y) {
    CheckGoOn(options.progress);
    if (options.progress) options.progress->setPosition(y);
    for (int32_t x = engine.column(); x >= 0 && x < kScreenWidth; x = engine.column()) {
      LookupColour chosen;
      const int index = engine.ditherPixel(FromColorRef(picture.pixel(x, y)), chosen);
      result.bytes[pixels + size_t(y * kScreenWidth + x)] = uint8_t(index);
    }
    engine.nextRow();
  }
  if (options.progress) options.progress->setPosition(0);
  result.preview = DecodeScreen(ScreenMode::Layer2, result.bytes);
  return result;
}

}  // namespace tavlin
