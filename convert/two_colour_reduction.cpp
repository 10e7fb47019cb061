#include "convert/two_colour_reduction.h"

#include "convert/colour_lookup.h"
#include "convert/dither_engine.h"

namespace tavlin {

Bitmap ReduceToBlackWhite(const Bitmap& source, DitherMode mode, ConvertProgress* progress) {
  const TMonochromeLookup lookup;
  TDitherEngine engine(mode, source.width(), lookup);
  constexpr ColorRef kPalette[2] = {kBlack, kWhite};
  Bitmap result(source.width(), source.height());
  for (int y = 0; y < source.height(); ++y) {
    CheckGoOn(progress);
    for (int32_t x = engine.Column(); x >= 0 && x < source.width(); x = engine.Column()) {
      const ColorRef c = source.pixel(x, y);
      LookupColour chosen;
      const int index = engine.DitherPixel({c.red(), c.green(), c.blue()}, chosen);
      result.setPixel(x, y, kPalette[index]);
    }
    engine.NextRow();
  }
  return result;
}

}  // namespace tavlin
