#pragma once
// The fine method's dithering: the error-diffusion kernels and the ordered
// threshold matrices (Bayer's and blue noise), by the method's name.
#include <span>

#include "convert/fine_options.h"

namespace tavlin {

// A share of a pixel's error for the pixel dx to the right and dy below.
struct DiffusionShare {
  int dx, dy;
  double weight;  // of the whole error; a kernel's weights sum to 1 or less (Atkinson: 3/4)
};

// Empty for None and the ordered methods.
std::span<const DiffusionShare> DiffusionKernel(FineDither dither);

// The ordered methods' threshold at (x, y), -0.5 .. 0.5 about 0; 0 for the others.
double OrderedThreshold(FineDither dither, int x, int y);

}  // namespace tavlin
