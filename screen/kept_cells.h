#pragma once
// The cells of a screen a user touched up by hand, kept as they are when the
// page is converted again. A cell is what one attribute covers: 8x8 in Normal
// Screen and GigaScreen, 8x1 in MultiColor and Double MultiColor, 8x4 and 8x2
// in the MultiColor modes of those cells; in 3-Color it is the 8x8 block of
// all three planes. The two-screen modes keep each frame's cells apart.
#include <cstdint>
#include <span>
#include <vector>

#include "screen/screen_bytes.h"
#include "screen/screen_mode.h"

namespace tavlin {

struct CellGrid {
  int columns = 32;
  int rows = 24;
  int cellHeight = 8;  // pixel lines of a cell
  int frames = 1;      // screens whose cells are kept apart: 2 for GigaScreen and Double MultiColor

  friend bool operator==(const CellGrid&, const CellGrid&) = default;
};

// Whether a mode's cells can be kept: the five pages' and MultiColor 8x4 and 8x2.
bool HasKeptCells(ScreenMode mode);
// The cells of a mode with HasKeptCells (std::invalid_argument otherwise).
CellGrid CellGridOf(ScreenMode mode);

// Where in the mode's raw file the bytes of one cell lie: its bitmap bytes top
// to bottom (3-Color: red plane, green, blue), then its attribute (none in
// 3-Color). `frame` is 0 or, in the two-screen modes, 1.
std::vector<int> CellByteOffsets(ScreenMode mode, int frame, int row, int column);

class KeptCells {
 public:
  explicit KeptCells(ScreenMode mode);  // nothing kept; HasKeptCells(mode)

  ScreenMode mode() const { return mode_; }
  const CellGrid& grid() const { return grid_; }

  // Cells outside the grid are never kept (and keeping one is std::out_of_range).
  bool kept(int frame, int row, int column) const;
  void keep(int frame, int row, int column, bool on = true);
  // A cell in either frame of the two-screen modes.
  bool keptInAnyFrame(int row, int column) const;
  bool empty() const { return count_ == 0; }
  int count() const { return count_; }
  void clear();

  friend bool operator==(const KeptCells&, const KeptCells&) = default;

 private:
  size_t index(int frame, int row, int column) const;

  ScreenMode mode_;
  CellGrid grid_;
  std::vector<uint8_t> marks_;  // frame by frame, row by row
  int count_ = 0;
};

// What a conversion keeps: a screen of the mode (its raw file's bytes) and
// which of its cells to keep. The conversion takes those cells' bytes as they
// are and converts every other cell, the error of the kept cells carried into
// their neighbours as that of any converted cell.
struct KeptScreen {
  ScreenBytes bytes;
  KeptCells cells;
};

// Refuses (tavlin::Error, for the user) a kept screen a conversion to `mode`
// cannot use: marks of another mode, or bytes that are not a raw file of the mode.
void CheckKeptScreen(ScreenMode mode, const KeptScreen& keep);

// The cells whose bytes differ between two screens of the mode (raw files of
// its size; std::invalid_argument otherwise).
KeptCells DifferingCells(ScreenMode mode, std::span<const uint8_t> a, std::span<const uint8_t> b);

}  // namespace tavlin
