#pragma once
// What the two-screen converters (GigaScreen, Double MultiColor) share about
// a pair: its four combinations (what one pixel shows on the two screens),
// their levels, the halfway colours between them and the attribute bytes a
// pair is carried in.
#include <array>
#include <cstddef>
#include <cstdint>

#include "convert/pair_cost.h"
#include "convert/pair_table.h"
#include "screen/palette.h"

namespace tavlin {

// A colour a pixel is costed against, as whole-number levels.
struct TargetColour {
  uint8_t b, g, r;
  friend constexpr bool operator==(TargetColour, TargetColour) = default;
};

// LevelB/G/R[k]: per channel the sum of the two screens' palette values of
// combination k: 0 ink1 with ink2, 1 paper1 with ink2, 2 ink1 with paper2,
// 3 paper1 with paper2.
constexpr PairLevels TwoScreenLevels(PairEntry pair) {
  const std::array<uint8_t, 4> one = {pair.ink1, pair.paper1, pair.ink1, pair.paper1};
  const std::array<uint8_t, 4> two = {pair.ink2, pair.ink2, pair.paper2, pair.paper2};
  PairLevels levels;
  for (size_t k = 0; k < 4; ++k) {
    levels.LevelB[k] = uint8_t(PaletteB[one[k]] + PaletteB[two[k]]);
    levels.LevelG[k] = uint8_t(PaletteG[one[k]] + PaletteG[two[k]]);
    levels.LevelR[k] = uint8_t(PaletteR[one[k]] + PaletteR[two[k]]);
  }
  return levels;
}

constexpr TargetColour Combination(const PairLevels& levels, int k) {
  return {levels.LevelB[size_t(k)], levels.LevelG[size_t(k)], levels.LevelR[size_t(k)]};
}

// Each channel halfway between combinations a and b, rounded down.
constexpr TargetColour Halfway(const PairLevels& levels, int a, int b) {
  const TargetColour x = Combination(levels, a), y = Combination(levels, b);
  return {uint8_t((x.b + y.b) / 2), uint8_t((x.g + y.g) / 2), uint8_t((x.r + y.r) / 2)};
}

// The pair carried in a column's two attribute bytes (bit 7 never set).
constexpr PairEntry PairFromAttributes(uint8_t attr1, uint8_t attr2) {
  const Pair one = PairFromAttr(attr1), two = PairFromAttr(attr2);
  return {uint8_t(one.ink), uint8_t(one.paper), uint8_t(two.ink), uint8_t(two.paper)};
}

// Both screens start every column from ink 0 / paper 7 and bright ink 0 / bright paper 5.
inline constexpr uint8_t kStartAttr1 = 0x38;
inline constexpr uint8_t kStartAttr2 = 0x68;

}  // namespace tavlin
