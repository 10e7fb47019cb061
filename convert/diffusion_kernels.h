#pragma once
// The error-diffusion kernels, one row of the table each: integer weights over
// a divisor. The classic converters' engine adds the integer shares to its
// accumulators; the fine method takes each weight over the divisor as a
// fraction of the error. A new kernel is one more row.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tavlin {

enum class KernelKind : unsigned char { FloydSteinberg, Atkinson, Sierra, JarvisJudiceNinke, Stucki, Burkes };
inline constexpr size_t kKernelKinds = size_t(KernelKind::Burkes) + 1;

// The weights over five columns (two behind the pixel to two ahead, counted in
// the scan's direction) of this row and the `reach` rows below it (1 or 2).
// This row's weights at and behind the pixel are 0, as are the rows beyond
// the reach.
struct ErrorKernel {
  KernelKind kind;
  int32_t divisor;
  int32_t reach;
  std::array<std::array<int32_t, 5>, 3> weights;  // [rows below][column + 2]
};

const ErrorKernel& Kernel(KernelKind kind);

}  // namespace tavlin
