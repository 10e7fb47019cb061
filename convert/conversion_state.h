#pragma once
// The working state of one Normal Screen conversion. Each conversion owns its
// own, so two conversions never share anything.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "convert/planes.h"
#include "screen/layout.h"

namespace tavlin {

struct ConversionState {
  Planes planes;
  // Per character column: the chosen pair's levels, index 0 ink, 1 paper.
  std::array<std::array<uint8_t, 4>, kByteColumns> RowLevelB{}, RowLevelG{}, RowLevelR{};
  // Per character column: the attribute chosen above (the start of the next
  // search), then the current one.
  std::array<uint8_t, kByteColumns> RowAttr{};
  std::array<uint8_t, kScreenSize> ScreenBuf1{};
};

// A fresh state with the picture in its planes and every column's start
// attribute at 120. Throws tavlin::Error, naming `converter`, unless the
// picture is 256x192.
std::unique_ptr<ConversionState> StartConversion(const Bitmap& picture, std::string_view converter);

}  // namespace tavlin
