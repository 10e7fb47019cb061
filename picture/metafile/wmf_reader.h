#pragma once
// Windows metafiles (.wmf), placeable or plain, rendered at their own size onto white.
#include <cstdint>
#include <span>

#include "picture/decode_notes.h"
#include "screen/bitmap.h"

namespace tavlin {

// The size rule is ReadWmfLayout's (picture/wmf_header.h). Throws tavlin::Error saying
// why when the bytes are not such a file, are truncated or corrupt, or are too big, or
// when drawing it is over the budgets of picture/metafile/bounded_render.h. What the
// libraries say goes to the notes' library messages.
Bitmap RenderWmf(std::span<const uint8_t> bytes, DecodeNotes& notes);

}  // namespace tavlin
