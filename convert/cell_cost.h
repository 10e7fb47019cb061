#pragma once
// The cost of a cell for a pair in the two-screen converters: the sum of its
// pixels' costs in the cell's order, rounded to double after every term.
#include <cstddef>

#include "convert/extended.h"

namespace tavlin {

// pixelCost(i) is the cost of pixel i. The sum stops once it exceeds `best`:
// the rest can only add to it.
template <size_t N, class PixelCost>
double CellCost(PixelCost pixelCost, double best) {
  double sum = 0;
  for (size_t i = 0; i < N; ++i) {
    sum = double(extended(sum) + extended(pixelCost(i)));
    if (sum > best) break;
  }
  return sum;
}

}  // namespace tavlin
