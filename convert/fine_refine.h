#pragma once
// The fine method's refining pass (the two-frame modes): with every pixel
// decided, each pixel in turn takes the option of its cell that lowers the
// price of the screen as the eye sees it at both distances (the price a cell's
// candidates are chosen by), now that the pixels on every side of it are
// known. Their flicker and checkerboard are priced beside distances, not
// squares of them, so the cheaper quadratic search does not serve them.
#include "convert/fine_work.h"
#include "convert/worker_pool.h"

namespace tavlin::fine {

// Every pixel not kept once, in VisitInBlocks's order (convert/fine_eye.h).
void Refine(const Settings& s, Work& w, WorkerPool& pool);

}  // namespace tavlin::fine
