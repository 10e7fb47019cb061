#pragma once
// One entry point for every mode, as the window's pages and the CLI use it.
#include "convert/convert_options.h"
#include "screen/screen_mode.h"

namespace tavlin {

// `picture` must be 256x192 (Timex hi-res also takes 512x192); throws
// tavlin::Error otherwise. Every converter
// asks options.progress whether to go on at least once per cell row and,
// told to stop, throws ConversionCancelled instead of returning a result.
ConvertResult Convert(ScreenMode mode, const Bitmap& picture, const ConvertOptions& options = {});

// Does at once what the first conversions in `mode` would do once for the
// program's life: builds the mode's tables and starts the worker threads that
// `conversions` conversions at once with `threads` each (as in
// ConvertOptions) borrow. False when there was nothing left to do. Safe to
// call from several threads.
bool PrepareConversion(ScreenMode mode, int threads, int conversions = 1);

}  // namespace tavlin
