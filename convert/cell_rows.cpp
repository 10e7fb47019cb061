#include "convert/cell_rows.h"

#include <vector>

#include "convert/wavefront.h"
#include "screen/layout.h"

namespace tavlin {

namespace {

// Each cell row is a line of its searches and then its eight lines of pixels.
constexpr int kLinesPerRow = 1 + 8;

// A row's searches only read the planes of their cell and write their own
// column, so they run side by side. The search in column c reads what the
// bottom line above spreads into its cell from cells c - 1 to c + 1, so it
// waits for that line to finish cell c + 1. A pixel's error reaches the cells
// beside its own, so the row's top line decides cell c once the searches of
// columns c - 1 to c + 1 have read their cells, and each line below is two
// cells behind the line above; every search and every pixel sees exactly
// what it would see row by row, with every error share added in the same order.
std::vector<WavefrontLine> CellRowLines(int rows) {
  std::vector<WavefrontLine> lines;
  for (int row = 0; row < rows; ++row) {
    lines.push_back({1, true});
    lines.push_back({1, false});
    for (int line = 1; line < 8; ++line) lines.push_back({2, false});
  }
  return lines;
}

}  // namespace

void RunCellGrid(WorkerPool& pool, const ConvertOptions& options, int rows, int columns,
                 const std::function<void(int thread, int row, int column)>& choosePair,
                 const std::function<void(int line, int column)>& decideCell) {
  CheckGoOn(options.progress);
  RunWavefront(pool, CellRowLines(rows), columns, [&](int thread, int line, int c) {
    const int row = line / kLinesPerRow, inRow = line % kLinesPerRow;
    if (inRow == 0) return choosePair(thread, row, c);
    if (inRow == 1 && c == 0 && row > 0) CheckGoOn(options.progress);
    decideCell(8 * row + inRow - 1, c);
    // Before the row's last cell is finished, so that the reports come in order.
    if (inRow == 8 && c == columns - 1 && options.progress) options.progress->setPosition(8 * row);
  });
}

void RunCellRows(WorkerPool& pool, const ConvertOptions& options,
                 const std::function<void(int thread, int row, int column)>& choosePair,
                 const std::function<void(int line, int column)>& decideCell) {
  RunCellGrid(pool, options, kCellRows, kByteColumns, choosePair, decideCell);
}

}  // namespace tavlin
