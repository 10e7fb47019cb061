#include "convert/colour_lookup.h"

namespace tavlin {

int TMonochromeLookup::MatchColor(const LookupColour& colour, LookupColour& chosen) const {
  const bool white = 77 * colour.red + 150 * colour.green + 29 * colour.blue > 32512;
  const int32_t level = white ? 255 : 0;
  chosen = {level, level, level};
  return white ? 1 : 0;
}

}  // namespace tavlin
