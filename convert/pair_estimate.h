#pragma once
// A quick estimate of every candidate's cell cost in plain double, used to
// rule out candidates that cannot decide a cell's choice.
#include <array>

#include "convert/candidates.h"
#include "convert/pair_search.h"

namespace tavlin {

// Any order of operations: every step is a rounded subtraction, an absolute
// value, or a product, sum or minimum of non-negative values, so the estimate
// and the exact cost both lie within a relative 1e-13 of the true real cost
// (values in the subnormal range aside). `cell.count` is 8, 16, 32 (the MultiColor
// modes) or 64 (Normal Screen); std::invalid_argument otherwise.
void EstimateCosts(const CellPixels& cell, std::array<double, kCandidates>& estimate);

}  // namespace tavlin
