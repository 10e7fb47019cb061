#pragma once
// Windows metafiles (.wmf), placeable or plain, rendered at their own size onto white.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/bitmap.h"

namespace tavlin {

// The size rule is ReadWmfLayout's (picture/wmf_header.h). Throws tavlin::Error
// naming `path` when the file is not a metafile, is truncated or corrupt, or is too big.
Bitmap RenderWmf(const std::vector<uint8_t>& bytes, const std::string& path);

}  // namespace tavlin
