#pragma once
// The least of several runs: the machine is shared, and only slowdowns vary.
#include <algorithm>
#include <vector>

namespace tavlin::bench {

inline double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace tavlin::bench
