#include "convert/two_colour_reduction.h"

#include "convert/colour_lookup.h"
#include "convert/dither_engine.h"

namespace tavlin {

Bitmap ReduceToBlackWhite(const Bitmap& source, DitherMode mode, ConvertProgress* progress,
                          const KeptPixels& keptPixel) {
  const TMonochromeLookup lookup;
  TDitherEngine engine(mode, source.width(), lookup);
  constexpr ColorRef kPalette[2] = {kBlack, kWhite};
  constexpr LookupColour kColours[2] = {{0, 0, 0}, {255, 255, 255}};
  Bitmap result(source.width(), source.height());
  for (int y = 0; y < source.height(); ++y) {
    CheckGoOn(progress);
    for (int32_t x = engine.Column(); x >= 0 && x < source.width(); x = engine.Column()) {
      const ColorRef c = source.pixel(x, y);
      LookupColour chosen;
      const LookupColour colour{c.red(), c.green(), c.blue()};
      const int kept = keptPixel ? keptPixel(x, y) : -1;
      const int index =
          kept < 0 ? engine.DitherPixel(colour, chosen) : engine.KeepPixel(colour, kept, kColours[kept], chosen);
      result.setPixel(x, y, kPalette[index]);
    }
    engine.NextRow();
  }
  return result;
}

}  // namespace tavlin
