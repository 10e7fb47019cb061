#pragma once
// The 56 candidate pairs of a cell's search, in the order they are tried:
// normal colours first, then bright; the ink always has the lower colour
// number, so ink and paper are never equal.
#include <array>
#include <cstdint>

#include "convert/pair_cost.h"

namespace tavlin {

inline constexpr int kCandidates = 56;

constexpr std::array<Pair, kCandidates> MakeCandidatePairs() {
  std::array<Pair, kCandidates> pairs{};
  int n = 0;
  for (int bright = 0; bright <= 1; ++bright)
    for (int ink = 8 * bright; ink <= 8 * bright + 6; ++ink)
      for (int paper = ink + 1; paper <= 8 * bright + 7; ++paper) pairs[n++] = {ink, paper};
  return pairs;
}
inline constexpr std::array<Pair, kCandidates> kCandidatePairs = MakeCandidatePairs();

// The candidate an attribute below 128 names, or -1.
constexpr int CandidateIndex(uint8_t attr) {
  const Pair p = PairFromAttr(attr);
  for (int j = 0; j < kCandidates; ++j)
    if (kCandidatePairs[j].ink == p.ink && kCandidatePairs[j].paper == p.paper) return j;
  return -1;
}

}  // namespace tavlin
