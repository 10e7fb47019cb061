// Linked into the renderer programs alone: an allocation that the address-space
// limit (the memory budget, render_child.cpp) refuses ends the renderer at once with
// kOverMemoryStatus. A library that meets a refused allocation may go on drawing
// without what it asked for, or abort; either way the budget is what was broken.
// These definitions take the place of the C library's for every library in the
// program. The address sanitizer has allocators of its own and no such limit.
#include <errno.h>
#include <stddef.h>
#include <unistd.h>

#include "picture/metafile/drawing/render_child.h"

#if !TAVLIN_ADDRESS_SANITIZER

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

namespace {
void* Checked(void* p, bool asked) {
  if (!p && asked) _exit(tavlin::kOverMemoryStatus);
  return p;
}
}  // namespace

void* malloc(size_t size) { return Checked(__libc_malloc(size), true); }
void* calloc(size_t count, size_t size) { return Checked(__libc_calloc(count, size), count != 0 && size != 0); }
void* realloc(void* p, size_t size) { return Checked(__libc_realloc(p, size), size != 0); }
void* memalign(size_t alignment, size_t size) { return Checked(__libc_memalign(alignment, size), true); }
void* aligned_alloc(size_t alignment, size_t size) { return Checked(__libc_memalign(alignment, size), true); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  *out = Checked(__libc_memalign(alignment, size), true);
  return 0;
}
}

#endif
