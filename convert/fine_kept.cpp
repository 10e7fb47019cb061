/*
 * Carries kept cells through both ends of a conversion: TakeKept pins their options and colours in
 * the Work, and CopyKept writes their own bytes over an encoded screen.
 */
#include "convert/fine_kept.h"

namespace tavlin::fine {

void TakeKept(ScreenMode mode, const Settings& s, const KeptScreen& keep, Work& w) {
  const Geometry& g = s.geometry;
  ForKeptPixels(
      mode, keep,
      [&](int f, int, int y, int x, int ink) {
        const size_t at = size_t(y) * kWidth + size_t(x);
        // The mask is set for paper pixels too, as their 0 in fixedBits would otherwise look like
        // a free pixel's.
        w.fixedMask[at] |= FrameBit(g, f);
        if (ink) w.fixedBits[at] |= FrameBit(g, f);
      },
      [&](int f, int row, int column, uint8_t attribute) {
        Candidate& c = w.cells[size_t(row * kByteColumns + column)];
        c.ink[size_t(f)] = uint8_t(InkIndex(attribute));
        c.paper[size_t(f)] = uint8_t(PaperIndex(attribute));
      });
  // Needs the bits and colours of all frames, so it follows the whole pass above.
  for (size_t at = 0; at < w.shown.size(); ++at) {
    if (!w.fullyKept(at)) continue;
    const Candidate& c = w.cells[(at / kWidth / size_t(g.cellHeight)) * kByteColumns + at % kWidth / kCellWidth];
    w.option[at] = w.fixedBits[at];
    w.shown[at] = s.entries[size_t(EntryOf(g, c, w.fixedBits[at]))].light;
  }
}

void CopyKept(ScreenMode mode, const KeptScreen& keep, ScreenBytes& list) {
  const CellGrid& grid = keep.cells.grid();
  for (int f = 0; f < grid.frames; ++f)
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column)
        if (keep.cells.kept(f, row, column))
          for (const int offset : CellByteOffsets(mode, f, row, column))
            list[size_t(offset)] = keep.bytes[size_t(offset)];
}

}  // namespace tavlin::fine
