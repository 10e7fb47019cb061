#pragma once
// The Normal Screen converter: 6912 bytes, one ink/paper pair per 8x8 cell.
#include "convert/convert_options.h"

namespace tavlin {

// Throws tavlin::Error unless `picture` is 256x192. Reports 0, 8, ..., 184
// after each cell row, then 0. The 32 pair searches of a cell row run on up
// to options.threads threads (at most 4). Every pair search gives the same
// bytes.
ConvertResult ConvertNS(const Bitmap& picture, const ConvertOptions& options = {},
                        PairSearch method = PairSearch::Filtered);

// The threads ConvertNS runs on with options.threads = `threads`, the caller included.
int ConvertNSThreads(int threads);

}  // namespace tavlin
