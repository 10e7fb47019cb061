#pragma once
// The renderer program's side of RenderWithinBudget (picture/metafile/bounded_render.h):
// it reads the request from standard input, holds itself to the budget its arguments
// give, draws, and sends what came of it on descriptor 3 (picture/metafile/render_answer.h).
#include <functional>

#include "picture/metafile/drawing/cairo_bitmap.h"
#include "picture/metafile/render_answer.h"
#include "picture/metafile/render_request.h"

// The address sanitizer reserves terabytes of address space and brings allocators of
// its own: under it the renderer sets no address-space limit.
#if defined(__SANITIZE_ADDRESS__)
#define TAVLIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVLIN_ADDRESS_SANITIZER 1
#endif
#endif

namespace tavlin {

// The whole renderer program, given what draws a request; arguments: the processor
// seconds and the bytes of memory the drawing may take (RLIMIT_CPU, RLIMIT_AS). Its
// exit status is 0 once the answer is sent.
int ServeRender(int argc, char** argv, const std::function<CairoSurface(RenderRequest&)>& draw);

}  // namespace tavlin
