#pragma once
// A picture in light as the eye sees it from a distance: a Gaussian blur.
#include <span>
#include <vector>

#include "convert/colour_science.h"

namespace tavlin {

// `pixels` is width x height, row by row. Separable, the kernel cut at 3 sigma
// and renormalised where it meets the picture's edge; sigma <= 0 copies.
std::vector<Linear> GaussianBlur(std::span<const Linear> pixels, int width, int height, double sigma);

}  // namespace tavlin
