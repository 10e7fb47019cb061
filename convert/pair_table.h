#pragma once
// The candidate attribute pairs of the two-screen converters, in the order
// they are tried. The order decides ties, so it is part of the output.
#include <array>
#include <cstdint>

namespace tavlin {

// The ink and paper of one cell on screen 1 and on screen 2, colour indices 0..15.
struct PairEntry {
  uint8_t ink1, paper1, ink2, paper2;
  friend constexpr bool operator==(PairEntry, PairEntry) = default;
};

inline constexpr int kPairTableSize = 1708;
inline constexpr int kPairTableHeadSize = 126;

// Every (ink1, paper1, ink2, paper2) with ink < paper and one brightness on each
// screen, screen 1 not brighter than screen 2, and ink1 <= ink2: first a fixed
// head list, then the rest of each brightness group (both normal, normal and
// bright, both bright) in ascending order.
const std::array<PairEntry, kPairTableSize>& PairTable();

// The index of `entry` in PairTable(), or -1 when it is not a member.
int PairTableIndex(PairEntry entry);

}  // namespace tavlin
