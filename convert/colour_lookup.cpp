#include "convert/colour_lookup.h"

namespace tavlin {

int MonochromeLookup::matchColor(const LookupColour& colour, LookupColour& chosen) const {
  const bool white = 77 * colour.red + 150 * colour.green + 29 * colour.blue > 32512;
  const int32_t level = white ? 255 : 0;
  chosen = {level, level, level};
  return white ? 1 : 0;
}

int32_t SquaredDistance(const LookupColour& a, const LookupColour& b) {
  const int32_t r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
  return r * r + g * g + bl * bl;
}

int PairLookup::matchColor(const LookupColour& colour, LookupColour& chosen) const {
  const int index = SquaredDistance(colour, pair_[1]) < SquaredDistance(colour, pair_[0]) ? 1 : 0;
  chosen = pair_[index];
  return index;
}

}  // namespace tavlin
