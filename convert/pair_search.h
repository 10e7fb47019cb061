#pragma once
// Choosing a cell's ink/paper pair: the start pair (the cell above's choice)
// is costed first, then 56 candidates, normal colours before bright ones; a
// candidate replaces the choice only when strictly cheaper, so the start pair
// and then the lower index win ties.
#include <array>
#include <cstdint>
#include <optional>

#include "convert/convert_options.h"
#include "convert/pair_cost.h"

namespace tavlin {

// A cell's pixel values in the order its costs are summed: 8 (MultiColor),
// 16 or 32 (its 8x2 and 8x4 cells) or 64 (Normal Screen).
struct CellPixels {
  int count = 0;
  // Only the first `count` entries are set; the cell is rebuilt for every
  // search, so the rest is left uninitialised rather than cleared each time.
  std::array<double, 64> b, g, r;

  void add(double pb, double pg, double pr) {
    b[count] = pb;
    g[count] = pg;
    r[count] = pr;
    ++count;
  }
};

// The cell's cost for the pair: the running sum of its pixels' costs, which
// may stop once it reaches `stopAt` (all terms are non-negative).
double CellCost(const CellPixels& cell, const PairLevels& levels, double stopAt);

// The attribute of the chosen pair. `headStart`: the start pair's cost is
// multiplied by it before the candidates compete (MultiColor's Top Priority).
// `levels` is the scratch for the pair under test and ends holding the
// chosen pair's levels.
uint8_t ChoosePair(const CellPixels& cell, uint8_t startAttr, std::optional<double> headStart, PairSearch method,
                   PairLevels& levels);

}  // namespace tavlin
