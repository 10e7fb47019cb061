#pragma once
// The MultiColor converter: 12288 bytes, a plain-order bitmap and one
// ink/paper pair per 8x1 cell.
#include "convert/convert_options.h"

namespace tavlin {

// Throws tavlin::Error unless `picture` is 256x192. Reads the Top Priority
// factor afresh for every cell. Reports 0, 1, ..., 191 after each line, then 0.
// Every pair search gives the same bytes.
ConvertResult ConvertMC(const Bitmap& picture, const ConvertOptions& options = {},
                        PairSearch method = PairSearch::Filtered);

}  // namespace tavlin
