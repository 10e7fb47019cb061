#pragma once
// The 3-Color converter: red, green and blue each reduced to a black-and-white
// plane, the three planes packed in screen order, red first.
#include "convert/convert_options.h"

namespace tavlin {

// `picture` must be 256x192. Uses options.ditherMode, options.screenDepth (the
// depth of the buffer the picture is read through), options.progress
// (range 0..191, one position before each preview line, then 0), and
// options.keep: a kept cell keeps its bits in all three planes. Returns the
// 18432 bytes and an eight-colour preview. The three planes are reduced on
// up to options.threads threads, each asking options.progress whether to go
// on before its every line.
ConvertResult Convert3C(const Bitmap& picture, const ConvertOptions& options);

// The threads Convert3C runs on with options.threads = `threads`, the caller
// included.
int Convert3CThreads(int threads);

}  // namespace tavlin
