#include "convert/diffusion_kernels.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "convert/fine_dither.h"

namespace tavlin {
namespace {

// A kernel's shares as the fine method reads them, each as "dx,dy:weight"
// with the weight in parts of the divisor.
std::string Shares(FineDither dither, int divisor) {
  std::string out;
  for (const DiffusionShare& s : DiffusionKernel(dither))
    out += std::to_string(s.dx) + "," + std::to_string(s.dy) + ":" + std::to_string(int(s.weight * divisor + 0.5)) +
           " ";
  return out;
}

// The kernels the whole-output locks do not run, share by share in the order
// the fine method adds them: a weight in the wrong column or row fails here.
TEST(DiffusionKernels, SharesLieWhereTheKernelsPutThem) {
  struct Case {
    FineDither dither;
    int divisor;
    const char* shares;
  };
  for (const Case& c : {
           Case{FineDither::Atkinson, 8, "1,0:1 2,0:1 -1,1:1 0,1:1 1,1:1 0,2:1 "},
           Case{FineDither::Sierra, 32, "1,0:5 2,0:3 -2,1:2 -1,1:4 0,1:5 1,1:4 2,1:2 -1,2:2 0,2:3 1,2:2 "},
           Case{FineDither::Burkes, 32, "1,0:8 2,0:4 -2,1:2 -1,1:4 0,1:8 1,1:4 2,1:2 "},
           Case{FineDither::FloydSteinberg, 16, "1,0:7 -1,1:3 0,1:5 1,1:1 "},
       })
    EXPECT_EQ(Shares(c.dither, c.divisor), c.shares) << FineDitherName(c.dither);
  EXPECT_THROW(Kernel(KernelKind(kKernelKinds)), std::invalid_argument);
}

}  // namespace
}  // namespace tavlin
