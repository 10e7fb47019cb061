#include "convert/cell_rows.h"

#include <vector>

#include "convert/wavefront.h"
#include "screen/layout.h"

namespace tavlin {

namespace {

// Each cell row is a line of its searches and then its eight lines of pixels.
constexpr int kLinesPerRow = 1 + 8;

// A row's searches only read the planes and write their own column, so they
// run side by side. The search in column c reads only what the row above's
// bottom line spreads up to its cell c + 1, and that row's lines are past
// column c by then. All the pairs of a row are fixed before any of its
// pixels. Each line of pixels is two cells behind the line above.
std::vector<WavefrontLine> CellRowLines(int rows, int columns) {
  std::vector<WavefrontLine> lines;
  for (int row = 0; row < rows; ++row) {
    lines.push_back({1, true});
    lines.push_back({columns, false});
    for (int line = 1; line < 8; ++line) lines.push_back({2, false});
  }
  return lines;
}

}  // namespace

void RunCellGrid(WorkerPool& pool, const ConvertOptions& options, int rows, int columns,
                 const std::function<void(int thread, int row, int column)>& choosePair,
                 const std::function<void(int line, int column)>& decideCell) {
  CheckGoOn(options.progress);
  RunWavefront(pool, CellRowLines(rows, columns), columns, [&](int thread, int line, int c) {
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
