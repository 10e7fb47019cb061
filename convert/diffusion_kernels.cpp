#include "convert/diffusion_kernels.h"

#include <stdexcept>

namespace tavlin {

namespace {

constexpr ErrorKernel kKernels[] = {
    {KernelKind::FloydSteinberg, 16, 1, {{{0, 0, 0, 7, 0}, {0, 3, 5, 1, 0}, {0, 0, 0, 0, 0}}}},
    {KernelKind::Atkinson, 8, 2, {{{0, 0, 0, 1, 1}, {0, 1, 1, 1, 0}, {0, 0, 1, 0, 0}}}},
    {KernelKind::Sierra, 32, 2, {{{0, 0, 0, 5, 3}, {2, 4, 5, 4, 2}, {0, 2, 3, 2, 0}}}},
    {KernelKind::JarvisJudiceNinke, 48, 2, {{{0, 0, 0, 7, 5}, {3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}}}},
    {KernelKind::Stucki, 42, 2, {{{0, 0, 0, 8, 4}, {2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}}}},
    {KernelKind::Burkes, 32, 1, {{{0, 0, 0, 8, 4}, {2, 4, 8, 4, 2}, {0, 0, 0, 0, 0}}}},
};

// Every row in its kind's place, with nothing at or behind the pixel in its
// own row, nothing beyond its reach, and weights that pass on no more than the
// whole error.
constexpr bool WellFormed() {
  for (size_t i = 0; i < std::size(kKernels); ++i) {
    const ErrorKernel& k = kKernels[i];
    if (size_t(k.kind) != i || k.reach < 1 || k.reach > 2 || k.divisor < 1) return false;
    int32_t sum = 0;
    for (size_t dy = 0; dy < k.weights.size(); ++dy)
      for (size_t column = 0; column < k.weights[dy].size(); ++column) {
        const int32_t w = k.weights[dy][column];
        if (w < 0 || (w != 0 && ((dy == 0 && column <= 2) || int32_t(dy) > k.reach))) return false;
        sum += w;
      }
    if (sum > k.divisor) return false;
  }
  return true;
}
static_assert(std::size(kKernels) == kKernelKinds && WellFormed());

}  // namespace

const ErrorKernel& Kernel(KernelKind kind) {
  if (size_t(kind) >= kKernelKinds) throw std::invalid_argument("dithering: no such kernel");
  return kKernels[size_t(kind)];
}

}  // namespace tavlin
