#pragma once
// Double MultiColor: two MultiColor screens shown in turn. One attribute pair
// per 8x1 cell, chosen from the pair table with a bonus for the pair of the
// cell above (Top Priority), then error diffusion over the pair's four
// combinations.
#include "convert/convert_options.h"

namespace tavlin {

// 24576 bytes: bitmap 1, attributes 1, bitmap 2, attributes 2, 6144 bytes
// each in plain line order. Throws tavlin::Error unless `picture` is 256x192.
// Reports 0, 8, ..., 184 after every eighth line, then 0; the reports may
// come from any of the conversion's threads, one at a time and in order, and
// one that throws ends the conversion with its exception. The lines run on up
// to options.threads threads. Both pair searches give the same bytes and
// preview; PairSearch::Literal costs every table entry of every cell one by one on the
// calling thread: the reference the filtered search is held to.
ConvertResult ConvertMCX(const Bitmap& picture, const ConvertOptions& options = {},
                         PairSearch method = PairSearch::Filtered);

// The threads ConvertMCX's filtered search runs on with options.threads =
// `threads`, the caller included.
int ConvertMCXThreads(int threads);

}  // namespace tavlin
