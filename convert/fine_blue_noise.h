#pragma once
// A blue-noise threshold mask for the fine method's ordered dither, made by
// the void-and-cluster method: a pattern whose every threshold level spreads
// its pixels as evenly as it can, with no pattern the eye picks out (Bayer's
// crosses) and no low frequencies (white noise's clumps).
#include <cstdint>
#include <vector>

namespace tavlin {

inline constexpr int kBlueNoiseSide = 64;

// The rank of each of the mask's kBlueNoiseSide^2 pixels, row by row: a
// permutation of 0 .. side^2 - 1. Made once, on first use, the same on every CPU.
const std::vector<uint16_t>& BlueNoiseRanks();

}  // namespace tavlin
