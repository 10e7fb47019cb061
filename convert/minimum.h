#pragma once
// The small comparison helpers of the attribute-based converters. Their tie
// rules decide output bytes, so each is spelled out exactly.
#include <algorithm>

namespace tavlin {

inline double Min5(double a, double b, double c, double d, double e) { return std::min({a, b, c, d, e}); }

// 0 when the first is smaller, else 1: a tie gives 1.
inline int MinIndex2(double first, double second) { return first < second ? 0 : 1; }

// 1 if e0 >= e1, else 0; then 2 or 3 only when strictly smaller than the value so far.
inline int MinIndex4(double e0, double e1, double e2, double e3) {
  int k = e0 >= e1 ? 1 : 0;
  double best = k ? e1 : e0;
  if (e2 < best) k = 2, best = e2;
  if (e3 < best) k = 3;
  return k;
}

}  // namespace tavlin
