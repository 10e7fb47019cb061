#pragma once
// GigaScreen: two Normal screens shown in turn, so that each pixel shows the
// mix of its colours on both. One attribute pair per 8x8 cell, chosen from
// the pair table, then error diffusion over the pair's four combinations.
#include "convert/convert_options.h"

namespace tavlin {

// 13824 bytes: screen 1 (6912) then screen 2 (6912). Throws tavlin::Error
// unless `picture` is 256x192. Reports 0, 8, ..., 184 after each cell row,
// then 0. The 32 pair searches of a cell row run on up to options.threads
// threads. Both pair searches give the same bytes and preview;
// PairSearch::Literal costs every table entry of every cell one by one on the
// calling thread: the reference the filtered search is held to.
ConvertResult ConvertGS(const Bitmap& picture, const ConvertOptions& options = {},
                        PairSearch method = PairSearch::Filtered);

// The threads ConvertGS's filtered search runs on with options.threads =
// `threads`, the caller included.
int ConvertGSThreads(int threads);

}  // namespace tavlin
