#pragma once
// Cells touched up by hand in a fine conversion: their bytes fix a cell's
// colours and the option bits of its pixels in the kept frames.
#include <vector>

#include "convert/convert_options.h"
#include "convert/fine_work.h"
#include "screen/kept_cells.h"

namespace tavlin::fine {

// Whether the conversion keeps any cell.
inline bool Keeps(const ConvertOptions& options) { return options.keep && !options.keep->cells.empty(); }

// Hands over each kept cell: `colours(frame, row, column, attribute)` (not in
// 3-Color, which has none) and `take(frame, plane, y, x, ink)` for each of its
// pixels' bits.
template <typename Take, typename Colours>
void ForKeptPixels(ScreenMode mode, const KeptScreen& keep, Take take, Colours colours) {
  const CellGrid& grid = keep.cells.grid();
  const int planes = mode == ScreenMode::ThreeColor ? 3 : 1;
  for (int f = 0; f < grid.frames; ++f)
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column) {
        if (!keep.cells.kept(f, row, column)) continue;
        const std::vector<int> offsets = CellByteOffsets(mode, f, row, column);
        if (planes == 1) colours(f, row, column, keep.bytes[size_t(offsets.back())]);
        for (int plane = 0; plane < planes; ++plane)
          for (int y = 0; y < grid.cellHeight; ++y) {
            const uint8_t byte = keep.bytes[size_t(offsets[size_t(plane * grid.cellHeight + y)])];
            for (int x = 0; x < kCellWidth; ++x)
              take(f, plane, row * grid.cellHeight + y, column * kCellWidth + x, (byte >> (7 - x)) & 1);
          }
      }
}

// Takes the kept cells from the kept screen: their attributes as the cells'
// colours and their bits as the options they fix; a cell kept in every frame
// is shown as it is from the start.
void TakeKept(ScreenMode mode, const Settings& s, const KeptScreen& keep, Work& w);

// The kept cells' bytes exactly as the kept screen has them (a flash bit too).
void CopyKept(ScreenMode mode, const KeptScreen& keep, ScreenBytes& list);

}  // namespace tavlin::fine
