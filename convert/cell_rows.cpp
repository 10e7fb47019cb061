#include "convert/cell_rows.h"

#include "convert/wavefront.h"
#include "screen/layout.h"

namespace tavlin {

void RunCellRows(WorkerPool& pool, const ConvertOptions& options,
                 const std::function<void(int thread, int row, int column)>& choosePair,
                 const std::function<void(int line, int column)>& decideCell) {
  for (int row = 0; row < kCellRows; ++row) {
    CheckGoOn(options.progress);
    // All 32 pairs of a row are fixed before any of its pixels.
    pool.forEach(kByteColumns, [&](int thread, int c) { choosePair(thread, row, c); });
    RunWavefront(pool, 8, kByteColumns, 2, [&](int, int line, int c) { decideCell(8 * row + line, c); });
    if (options.progress) options.progress->setPosition(8 * row);
  }
}

}  // namespace tavlin
