#pragma once
// One entry point for every mode, as the window's pages and the CLI use it.
#include "convert/convert_options.h"
#include "screen/screen_mode.h"

namespace tavlin {

// `picture` must be 256x192. Throws tavlin::Error for a mode not yet available.
ConvertResult Convert(ScreenMode mode, const Bitmap& picture, const ConvertOptions& options = {});

}  // namespace tavlin
