#pragma once
// Enhanced metafiles (.emf), rendered at the size of their frame onto white.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/bitmap.h"

namespace tavlin {

// The size rule is ReadEmfLayout's (picture/emf_header.h). Throws tavlin::Error
// naming `path` when the file is not an enhanced metafile, is truncated or corrupt,
// or is too big.
Bitmap RenderEmf(const std::vector<uint8_t>& bytes, const std::string& path);

}  // namespace tavlin
