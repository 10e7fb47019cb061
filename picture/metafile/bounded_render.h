#pragma once
// The metafile libraries cannot be told to stop or to spend less: a small file can
// keep them busy for minutes or make them take gigabytes. Each render therefore runs
// in a program of its own, the metafile renderer, which is stopped once it is over
// its budget.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "picture/metafile/render_request.h"
#include "screen/bitmap.h"

namespace tavlin {

struct RenderBudget {
  // Processor time the render may take (the renderer's RLIMIT_CPU); it is also
  // stopped after three times this of waiting.
  std::chrono::seconds processorTime;
  // Memory the render may add to what the renderer holds once it has its request
  // (its RLIMIT_AS; the resident memory watched from here too).
  size_t bytes;
};

// A few seconds and about a gigabyte: far above what a picture of the largest size
// takes, far below what a file crafted to stall the libraries would.
inline constexpr RenderBudget kMetafileBudget{std::chrono::seconds(5), size_t(1) << 30};

// The renderer program, tavlin-metafile-renderer: in the running program's folder,
// as the build tree has it, else where it is installed, LIBEXECDIR/tavlin of the
// prefix the program's folder is BINDIR of (/usr/libexec/tavlin for /usr/bin).
std::string MetafileRenderer();

// Starts `renderer` (render_child.h) on `request` and returns its surface as a
// white-backed bitmap, which must be the request's width x height. What the
// libraries write to standard output and error in the renderer goes to `messages`,
// a line each (the first 16), never to the program's standard error.
// Throws tavlin::Error naming the budget when the renderer is over it ("drawing it
// took more than 5 s of processor time, over the time budget"), the renderer's own
// tavlin::Error message when drawing fails with one, and saying so when the
// renderer cannot start, crashes or draws nothing.
Bitmap RenderWithinBudget(const RenderRequest& request, std::vector<std::string>& messages,
                          const RenderBudget& budget = kMetafileBudget,
                          const std::string& renderer = MetafileRenderer());

}  // namespace tavlin
