#pragma once
// How the fine method chooses a cell's colours: every legal choice priced
// quickly, the best few dithered inside the cell in light and priced in Oklab
// as the eye sees them beside the screen already decided, the cheapest kept.
#include "convert/fine_work.h"

namespace tavlin::fine {

// The colours of the cell at (column, row), from the picture, the error the
// rows above spread into it and what they show: a kept cell's as they are, a
// cell with one frame kept the best beside it, otherwise the best candidate.
Candidate ChooseCell(const Settings& s, const Work& w, int column, int row);

}  // namespace tavlin::fine
