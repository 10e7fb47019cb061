#pragma once
// Enhanced metafiles (.emf), rendered at the size of their frame onto white.
#include <cstdint>
#include <span>

#include "screen/bitmap.h"

namespace tavlin {

// The size rule is ReadEmfLayout's (picture/emf_header.h). Throws tavlin::Error saying
// why when the bytes are not such a file, are truncated or corrupt, or are too big.
Bitmap RenderEmf(std::span<const uint8_t> bytes);

}  // namespace tavlin
