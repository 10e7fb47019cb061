#pragma once
// How the converters of 8x8 cells (Normal Screen, GigaScreen) work through a
// picture: as one wavefront (convert/wavefront.h) of its 24 cell rows, each
// row a line of its 32 pair searches, which only read the planes, side by
// side, and then its eight lines of pixels, cell by cell, each line two cells
// behind the line above, which is as far as a pixel's error reaches ahead
// into the line below or behind on its own. A row's search waits for the
// bottom line above to be past its column, and the row's top line for the
// searches of its cell and the cells beside it; every search and every pixel
// sees exactly what it would see row by row.
#include <functional>

#include "convert/convert_options.h"
#include "convert/worker_pool.h"

namespace tavlin {

// Before every cell row asks options.progress whether to go on; after it
// reports 8 * row.
void RunCellRows(WorkerPool& pool, const ConvertOptions& options,
                 const std::function<void(int thread, int row, int column)>& choosePair,
                 const std::function<void(int line, int column)>& decideCell);

// The same over `rows` cell rows of `columns` cells (at most
// kWavefrontMostCells): RunCellRows is the screen's 24 rows of 32.
void RunCellGrid(WorkerPool& pool, const ConvertOptions& options, int rows, int columns,
                 const std::function<void(int thread, int row, int column)>& choosePair,
                 const std::function<void(int line, int column)>& decideCell);

}  // namespace tavlin
