#include "convert/cell_rows.h"

#include "convert/wavefront.h"
#include "screen/layout.h"

namespace tavlin {

void RunCellRows(WorkerPool& pool, const ConvertOptions& options,
                 const std::function<void(int thread, int row, int column)>& choosePair,
                 const std::function<void(int line, int column)>& decideCell) {
  // All 32 pairs of a row are fixed before any of its pixels. The next row's
  // search in column c reads only what the row's bottom line spreads up to
  // its cell c + 1, and the row's lines are past column c by then, so it
  // runs behind that line while the lines still run.
  CheckGoOn(options.progress);
  pool.forEach(kByteColumns, [&](int thread, int c) { choosePair(thread, 0, c); });
  for (int row = 0; row < kCellRows; ++row) {
    if (row > 0) CheckGoOn(options.progress);
    const bool last = row + 1 == kCellRows;
    WavefrontFollowers nextSearches;
    if (!last) nextSearches = {kByteColumns, 1, [&](int thread, int c) { choosePair(thread, row + 1, c); }};
    RunWavefront(pool, 8, kByteColumns, 2, [&](int, int line, int c) { decideCell(8 * row + line, c); }, nextSearches);
    if (options.progress) options.progress->setPosition(8 * row);
  }
}

}  // namespace tavlin
