#pragma once
// Lines of cells worked as a wavefront over a worker pool: line y works on
// cell c only once line y - 1 has finished cell c + lead (or its last cell),
// so that every cell sees exactly what it would see line by line, as long as
// nothing a line does reaches further than `lead` cells ahead into the line
// below, nor anything on the line below that far behind.
#include <functional>
#include <vector>

#include "convert/worker_pool.h"

namespace tavlin {

// How a line follows the line above it.
struct WavefrontLine {
  // Cell c waits until the line above has finished cell c + lead (or its
  // last cell); lead >= 0. The first line's lead is not read.
  int lead = 0;
  // Its cells read nothing the others write, so any number of them may run
  // at once; they start in order all the same. Otherwise each waits for the
  // line's cell before it.
  bool sideBySide = false;
};

// The most cells a wavefront's line holds.
inline constexpr int kWavefrontMostCells = 64;

// Calls cellTask(thread, line, cell) for every cell 0..cells-1 (at most
// kWavefrontMostCells) of every line, each on one of the pool's threads
// (`thread` as in WorkerPool::forEach). A line is not tied to a thread: each
// cell goes to whichever thread is free when it is ready, so a thread the
// system puts aside holds up only its one cell. A cellTask that throws ends
// the work: the cells under way are finished, no other is started, and the
// first exception is passed on. On a pool of one thread the lines run one
// after the other, each cell after cell: the order every schedule gives the
// same results as.
void RunWavefront(WorkerPool& pool, const std::vector<WavefrontLine>& lines, int cells,
                  const std::function<void(int thread, int line, int cell)>& cellTask);

// `lines` lines of cells in order, each `lead` cells behind the line above.
void RunWavefront(WorkerPool& pool, int lines, int cells, int lead,
                  const std::function<void(int thread, int line, int cell)>& cellTask);

}  // namespace tavlin
