/*
 * Raises glibc's mmap and trim thresholds; with another C library, does nothing.
 */
#include "base/memory_reuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tavlin {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace tavlin
