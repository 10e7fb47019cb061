#pragma once
// Choosing a few colours to stand for many, for the modes that carry a palette
// of their own (ULAplus, Layer 2): a median cut, then a few rounds of moving
// each colour to the mean of those nearest to it, every colour kept on the
// machine's grid of levels. Integers only, in a fixed order, so every CPU and
// thread count gives the same palette.
#include <cstdint>
#include <span>
#include <vector>

#include "convert/colour_lookup.h"

namespace tavlin {

struct WeightedColour {
  LookupColour colour;
  int64_t weight = 1;
};

// The 8-bit levels a channel can take, ascending.
struct ColourGrid {
  std::span<const int32_t> red, green, blue;
};

// The machines' distance between two colours: squared differences weighted
// 3, 4, 2 (red, green, blue), as the eye tells green apart best.
inline int64_t ColourDistance(const LookupColour& a, const LookupColour& b) {
  const int64_t r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
  return 3 * r * r + 4 * g * g + 2 * bl * bl;
}

// Each channel at its nearest level of the grid (the lower on a tie).
LookupColour SnapToGrid(const LookupColour& colour, const ColourGrid& grid);

// The index of the nearest of `palette` to `colour` (the first on a tie).
int NearestColour(std::span<const LookupColour> palette, const LookupColour& colour);

// At most `count` colours on `grid` standing for `colours` by their weights;
// fewer when the colours have fewer distinct values; none for none.
std::vector<LookupColour> ChooseColours(std::span<const WeightedColour> colours, int count, const ColourGrid& grid);

// Moves each of `palette` to the weighted mean of the colours nearest to it,
// on `grid`, `rounds` times; a colour nearest to none stays.
void RefineColours(std::vector<LookupColour>& palette, std::span<const WeightedColour> colours, const ColourGrid& grid,
                   int rounds);

// A lookup of the nearest palette colour, for the dithering engines.
class PaletteLookup final : public ColourLookup {
 public:
  explicit PaletteLookup(std::vector<LookupColour> palette);
  int matchColor(const LookupColour& colour, LookupColour& chosen) const override;

 private:
  std::vector<LookupColour> palette_;
};

}  // namespace tavlin
