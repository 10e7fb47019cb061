#pragma once
// The fine conversion method, for every mode: the screen that looks closest to
// the picture on the chosen display, as the eye sees it from a little way off.
//
// Colours are the light the display palette gives; two frames shown in turn
// mix as light (or by value, if asked). For each cell every legal colour choice
// is priced quickly, the best few are dithered inside the cell in linear light
// and priced in Oklab on the picture blurred as at a viewing distance, and the
// best one's error is carried on to the cells after it. Two-frame modes also
// pay for flicker and put a blend's brighter half in alternate frames from
// pixel to pixel, so neighbours' flicker cancels.
//
// The cells of a cell row are chosen in parallel, each from the same inputs,
// and dithered in order on one thread, so the bytes are the same on any number
// of threads; all arithmetic is double in a fixed order, the same on every CPU.
#include "convert/convert_options.h"
#include "screen/screen_mode.h"

namespace tavlin {

// `picture` must be 256x192; throws tavlin::Error otherwise. Reads options.fine,
// options.threads and options.progress.
ConvertResult ConvertFine(ScreenMode mode, const Bitmap& picture, const ConvertOptions& options);

}  // namespace tavlin
