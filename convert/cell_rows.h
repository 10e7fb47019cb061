#pragma once
// How the converters of 8x8 cells (Normal Screen, GigaScreen) work through a
// picture: a cell row at a time, first the row's 32 pair searches, which only
// read the planes, side by side; then the row's eight lines as a wavefront,
// cell by cell, each line two cells behind the line above, which is as far
// as a pixel's error reaches ahead into the line below or behind on its own.
// The next row's searches run behind the bottom line, each once that line is
// past its column; every search and every pixel still sees exactly what it
// would see row by row.
#include <functional>

#include "convert/convert_options.h"
#include "convert/worker_pool.h"

namespace tavlin {

// Before every cell row asks options.progress whether to go on; after it
// reports 8 * row.
void RunCellRows(WorkerPool& pool, const ConvertOptions& options,
                 const std::function<void(int thread, int row, int column)>& choosePair,
                 const std::function<void(int line, int column)>& decideCell);

}  // namespace tavlin
