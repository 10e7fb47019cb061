#pragma once
// The metafile libraries cannot be told to stop or to spend less: a small file can
// keep them busy for minutes or make them take gigabytes. Each render therefore runs
// in a child process that is stopped once it is over its budget.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "picture/metafile/cairo_bitmap.h"
#include "screen/bitmap.h"

namespace tavlin {

struct RenderBudget {
  // Processor time the render may take; it is also stopped after three times this of
  // waiting, and tried again (twice at most) once it takes no processor time for 2 s
  // (stuck on a lock the fork left locked).
  std::chrono::seconds processorTime;
  // Memory the render may add to what the process held before it.
  size_t bytes;
};

// A few seconds and about a gigabyte: far above what a picture of the largest size
// takes, far below what a file crafted to stall the libraries would.
inline constexpr RenderBudget kMetafileBudget{std::chrono::seconds(5), size_t(1) << 30};

// Runs `render` in a child process and returns its surface (RGB24 or ARGB32,
// premultiplied) as a white-backed bitmap, which must be `width` x `height`.
// What the libraries write to standard error in the child goes to `messages`, a
// line each (the first 16), never to the program's standard error.
// Throws tavlin::Error naming the budget when the child is over it ("drawing it
// took more than 5 s of processor time, the time budget") or stalls every time,
// the child's own tavlin::Error message when `render` throws one, and saying so
// when the child crashes or draws nothing.
Bitmap RenderWithinBudget(const std::function<CairoSurface()>& render, int width, int height,
                          std::vector<std::string>& messages, const RenderBudget& budget = kMetafileBudget);

}  // namespace tavlin
