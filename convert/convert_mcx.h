#pragma once
// Double MultiColor: two MultiColor screens shown in turn. One attribute pair
// per 8x1 cell, chosen from the pair table with a bonus for the pair of the
// cell above (Top Priority), then error diffusion over the pair's four
// combinations.
#include "convert/convert_options.h"

namespace tavlin {

// 24576 bytes: bitmap 1, attributes 1, bitmap 2, attributes 2, 6144 bytes
// each in plain line order. Throws tavlin::Error unless `picture` is 256x192.
// options.progress may be called on any of the conversion's threads, one call
// at a time and in order.
ConvertResult ConvertMCX(const Bitmap& picture, const ConvertOptions& options = {});

// The same result, costing every table entry of every cell one by one on the
// calling thread: the reference the fast search is held to. options.threads is
// not used.
ConvertResult ConvertMCXLiteral(const Bitmap& picture, const ConvertOptions& options = {});

}  // namespace tavlin
