#pragma once
// The cells a conversion keeps (ConvertOptions::keep), as the classic
// converters read them: whether a cell is kept and its bytes.
#include <array>
#include <cstdint>

#include "convert/pixel_pick.h"
#include "screen/kept_cells.h"

namespace tavlin {

class KeptCellBytes {
 public:
  // Nothing kept when `keep` is null or keeps no cells; else `keep` is
  // checked for `mode` (CheckKeptScreen, tavlin::Error) and must outlive this.
  KeptCellBytes(ScreenMode mode, const KeptScreen* keep);

  bool any() const { return keep_ != nullptr; }
  bool kept(int frame, int row, int column) const { return keep_ && keep_->cells.kept(frame, row, column); }
  // Byte `index` of a kept cell in the order of CellByteOffsets: its bitmap
  // lines top to bottom (3-Color: the red plane's, the green's, the blue's),
  // then its attribute.
  uint8_t byte(int frame, int row, int column, int index) const;
  uint8_t attribute(int frame, int row, int column) const;
  // The two-screen modes, per screen: the cell's byte `index` or its
  // attribute where it is kept, -1 where it is converted.
  std::array<int, 2> screensByte(int row, int column, int index) const;
  std::array<int, 2> screensAttribute(int row, int column) const;

 private:
  ScreenMode mode_;
  const KeptScreen* keep_ = nullptr;
};

// Whether pixel `x` of a bitmap byte (0 the leftmost) is set: ink, or in
// 3-Color the plane's colour.
inline bool PixelBit(uint8_t byte, int x) { return (byte >> (7 - x % 8) & 1) != 0; }

// The two-screen modes: the combinations pixel `x` may show where screen f's
// bitmap byte is kept as bytes[f] (-1 where that screen's cell is converted).
inline ColourSet KeptCombinations(const std::array<int, 2>& bytes, int x) {
  ColourSet set = kAnyColour;
  for (int frame = 0; frame < 2; ++frame)
    if (bytes[size_t(frame)] >= 0) set &= CombinationsShowing(frame, PixelBit(uint8_t(bytes[size_t(frame)]), x));
  return set;
}

// An attribute as the cells after it see it: a carried pair never flashes,
// so a kept cell's flash bit is not carried on.
inline uint8_t SeenAttribute(uint8_t attr) { return uint8_t(attr & 0x7F); }

}  // namespace tavlin
