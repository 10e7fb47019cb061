#pragma once
// The working state of one Normal Screen or MultiColor conversion. Each
// conversion owns its own, so two conversions never share anything.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "convert/pair_cost.h"
#include "convert/planes.h"
#include "screen/layout.h"

namespace tavlin {

struct ConversionState {
  Planes planes;
  // MultiColor: the pair under test during a search, then the cell's chosen pair.
  PairLevels levels;
  // Normal Screen and the MultiColor modes, per character column: the chosen
  // pair's levels, index 0 ink, 1 paper.
  std::array<std::array<uint8_t, 4>, kByteColumns> RowLevelB{}, RowLevelG{}, RowLevelR{};
  // Per character column: the attribute chosen above (the start of the next
  // search), then the current one.
  std::array<uint8_t, kByteColumns> RowAttr{};
  // MultiColor, per character column: the bitmap byte of the line being
  // decided.
  std::array<uint8_t, kByteColumns> RowBits{};
  std::array<uint8_t, kMultiColorSize> ScreenBuf1{}, ScreenBuf2{};
};

// A fresh state with the picture in its planes and every column's start
// attribute at 120. Throws tavlin::Error, naming `converter`, unless the
// picture is 256x192.
std::unique_ptr<ConversionState> StartConversion(const Bitmap& picture, std::string_view converter);

}  // namespace tavlin
