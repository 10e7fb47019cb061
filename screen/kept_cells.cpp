#include "screen/kept_cells.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/error.h"
#include "screen/layout.h"

namespace tavlin {

bool HasKeptCells(ScreenMode mode) {
  return HasPage(mode) || mode == ScreenMode::MultiColor4 || mode == ScreenMode::MultiColor2;
}

CellGrid CellGridOf(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Normal:
    case ScreenMode::ThreeColor:
      return {};
    case ScreenMode::GigaScreen:
      return {32, 24, 8, 2};
    case ScreenMode::MultiColor:
      return {32, kScreenHeight, 1, 1};
    case ScreenMode::DoubleMultiColor:
      return {32, kScreenHeight, 1, 2};
    case ScreenMode::MultiColor4:
      return {32, kScreenHeight / 4, 4, 1};
    case ScreenMode::MultiColor2:
      return {32, kScreenHeight / 2, 2, 1};
    case ScreenMode::UlaPlus:
    case ScreenMode::Layer2:
    case ScreenMode::TimexHires:
      break;
  }
  throw std::invalid_argument("CellGridOf: " + std::string(ModeInfo(mode).title) + " keeps no cells");
}

std::vector<int> CellByteOffsets(ScreenMode mode, int frame, int row, int column) {
  const CellGrid grid = CellGridOf(mode);
  if (frame < 0 || frame >= grid.frames || row < 0 || row >= grid.rows || column < 0 || column >= grid.columns)
    throw std::out_of_range("CellByteOffsets: no such cell");
  std::vector<int> offsets;
  const int top = row * grid.cellHeight;
  switch (mode) {
    case ScreenMode::Normal:
    case ScreenMode::GigaScreen:
      for (int y = top; y < top + 8; ++y) offsets.push_back(frame * kScreenSize + ScreenOffset(y, column));
      offsets.push_back(frame * kScreenSize + AttributeOffset(row, column));
      break;
    case ScreenMode::MultiColor:
    case ScreenMode::DoubleMultiColor:
      offsets = {frame * kMultiColorSize + PlainOffset(top, column),
                 frame * kMultiColorSize + kBitmapSize + PlainOffset(top, column)};
      break;
    case ScreenMode::MultiColor4:
    case ScreenMode::MultiColor2:
      for (int y = top; y < top + grid.cellHeight; ++y) offsets.push_back(PlainOffset(y, column));
      offsets.push_back(CellAttributeOffset(grid.cellHeight, top, column));
      break;
    case ScreenMode::ThreeColor:
      for (int plane = 0; plane < 3; ++plane)
        for (int y = top; y < top + 8; ++y) offsets.push_back(plane * kBitmapSize + ScreenOffset(y, column));
      break;
    default:
      break;
  }
  return offsets;
}

KeptCells::KeptCells(ScreenMode mode)
    : mode_(mode), grid_(CellGridOf(mode)), marks_(size_t(grid_.frames * grid_.rows * grid_.columns), 0) {}

size_t KeptCells::index(int frame, int row, int column) const {
  return size_t((frame * grid_.rows + row) * grid_.columns + column);
}

bool KeptCells::kept(int frame, int row, int column) const {
  if (frame < 0 || frame >= grid_.frames || row < 0 || row >= grid_.rows || column < 0 || column >= grid_.columns)
    return false;
  return marks_[index(frame, row, column)] != 0;
}

void KeptCells::keep(int frame, int row, int column, bool on) {
  if (frame < 0 || frame >= grid_.frames || row < 0 || row >= grid_.rows || column < 0 || column >= grid_.columns)
    throw std::out_of_range("KeptCells::keep: no such cell");
  uint8_t& mark = marks_[index(frame, row, column)];
  count_ += int(on) - int(mark);
  mark = on ? 1 : 0;
}

bool KeptCells::keptInAnyFrame(int row, int column) const {
  for (int frame = 0; frame < grid_.frames; ++frame)
    if (kept(frame, row, column)) return true;
  return false;
}

void KeptCells::clear() {
  std::fill(marks_.begin(), marks_.end(), uint8_t(0));
  count_ = 0;
}

void CheckKeptScreen(ScreenMode mode, const KeptScreen& keep) {
  const ScreenModeInfo& info = ModeInfo(mode);
  if (!HasKeptCells(mode)) throw Error(std::string(info.title) + " screens have no cells to keep");
  if (keep.cells.mode() != mode)
    throw Error("Cannot keep cells of a " + std::string(ModeInfo(keep.cells.mode()).title) + " screen in a " +
                std::string(info.title) + " conversion");
  if (int64_t(keep.bytes.size()) != info.rawSize)
    throw Error("Cannot keep cells of a screen of " + std::to_string(keep.bytes.size()) + " bytes: a " +
                std::string(info.title) + " screen has " + std::to_string(info.rawSize));
}

KeptCells DifferingCells(ScreenMode mode, std::span<const uint8_t> a, std::span<const uint8_t> b) {
  const int size = ModeInfo(mode).rawSize;
  if (int64_t(a.size()) != size || int64_t(b.size()) != size)
    throw std::invalid_argument("DifferingCells: screens of " + std::to_string(a.size()) + " and " +
                                std::to_string(b.size()) + " bytes, not " + std::to_string(size));
  KeptCells cells(mode);
  const CellGrid& grid = cells.grid();
  for (int frame = 0; frame < grid.frames; ++frame)
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column)
        for (const int offset : CellByteOffsets(mode, frame, row, column))
          if (a[size_t(offset)] != b[size_t(offset)]) {
            cells.keep(frame, row, column);
            break;
          }
  return cells;
}

}  // namespace tavlin
