#include "convert/kept_cell_bytes.h"

#include <vector>

namespace tavlin {

KeptCellBytes::KeptCellBytes(ScreenMode mode, const KeptScreen* keep) : mode_(mode) {
  if (!keep || keep->cells.empty()) return;
  CheckKeptScreen(mode, *keep);
  keep_ = keep;
}

uint8_t KeptCellBytes::byte(int frame, int row, int column, int index) const {
  return keep_->bytes[size_t(CellByteOffsets(mode_, frame, row, column).at(size_t(index)))];
}

uint8_t KeptCellBytes::attribute(int frame, int row, int column) const {
  return keep_->bytes[size_t(CellByteOffsets(mode_, frame, row, column).back())];
}

std::array<int, 2> KeptCellBytes::screensByte(int row, int column, int index) const {
  std::array<int, 2> bytes{-1, -1};
  for (int frame = 0; frame < 2; ++frame)
    if (kept(frame, row, column)) bytes[size_t(frame)] = byte(frame, row, column, index);
  return bytes;
}

std::array<int, 2> KeptCellBytes::screensAttribute(int row, int column) const {
  std::array<int, 2> attrs{-1, -1};
  for (int frame = 0; frame < 2; ++frame)
    if (kept(frame, row, column)) attrs[size_t(frame)] = attribute(frame, row, column);
  return attrs;
}

}  // namespace tavlin
