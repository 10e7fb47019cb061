#pragma once
// Icon files (.ico): the largest picture the directory lists, decoded alone.
#include <cstdint>
#include <span>

#include "picture/decode_notes.h"
#include "screen/bitmap.h"

namespace tavlin {

// Throws tavlin::Error with the reason.
Bitmap ReadIcon(std::span<const uint8_t> file, DecodeNotes& notes);

}  // namespace tavlin
