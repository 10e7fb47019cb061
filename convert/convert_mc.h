#pragma once
// The MultiColor converters: a plain-order bitmap and one ink/paper pair per
// cell of 8x1 (MultiColor, 12288 bytes), 8x4 (7680 bytes) or 8x2 pixels (9216
// bytes), the pairs one row of 32 per cell row after the bitmap.
#include "convert/convert_options.h"

namespace tavlin {

// Throws tavlin::Error unless `picture` is 256x192. Reads the Top Priority
// factor afresh for every cell. Reports 0, 1, ..., 191 after each line, then
// 0; the reports may come from any of the conversion's threads, one at a time
// and in order, and one that throws ends the conversion with its exception.
// The lines run on up to options.threads threads, with the same bytes and
// preview on any number. Both pair searches give the same bytes;
// PairSearch::Literal runs on the calling thread alone.
ConvertResult ConvertMC(const Bitmap& picture, const ConvertOptions& options = {},
                        PairSearch method = PairSearch::Filtered);

// As ConvertMC with cells `cellHeight` lines high (1, 2 or 4; 1 is ConvertMC).
// A cell's pair is chosen on its top line from all its pixels as they stand
// then; the lines below keep it.
ConvertResult ConvertMCCells(const Bitmap& picture, int cellHeight, const ConvertOptions& options = {},
                             PairSearch method = PairSearch::Filtered);

// The threads the filtered searches of ConvertMC and ConvertMCCells run on
// with options.threads = `threads`, the caller included.
int ConvertMCThreads(int threads);

}  // namespace tavlin
