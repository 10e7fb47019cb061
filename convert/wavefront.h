#pragma once
// Lines of cells worked as a wavefront over a worker pool: line y works on
// cell c only once line y - 1 has finished cell c + lead (or its last cell),
// so that every cell sees exactly what it would see line by line, as long as
// nothing a line does reaches further than `lead` cells ahead into the line
// below, nor anything on the line below that far behind.
#include <functional>

#include "convert/worker_pool.h"

namespace tavlin {

// Calls cellTask(thread, line, cell) for every cell of lines 0..lines-1, each
// line in order, each on one of the pool's threads (`thread` as in
// WorkerPool::forEach). A line is not tied to a thread: each cell goes to
// whichever thread is free when it is ready, so a thread the system puts
// aside holds up only its one cell. A cellTask that throws ends the work: the
// cells under way are finished, no other is started, and the first exception
// is passed on. On a pool of one thread the lines run one after the other.
//
// With followers, the same batch then calls followers.task(thread, f) for f
// in 0..followers.count-1, each once the last line has finished cell
// f + followers.lead (or its last cell), so that work which only reads what
// the last line leaves behind it starts while the lines still run.
struct WavefrontFollowers {
  int count = 0;
  int lead = 0;
  std::function<void(int thread, int follower)> task;
};

void RunWavefront(WorkerPool& pool, int lines, int cells, int lead,
                  const std::function<void(int thread, int line, int cell)>& cellTask,
                  const WavefrontFollowers& followers = {});

}  // namespace tavlin
