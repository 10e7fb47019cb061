#pragma once
// PNG files through libpng: every colour type and bit depth, interlaced or not,
// with libpng's own limits set.
#include <cstdint>
#include <span>

#include "picture/decode_notes.h"
#include "screen/bitmap.h"

namespace tavlin {

// The picture drawn on white. A file that ends inside the picture data of a
// non-interlaced picture gives the rows before it and a warning; otherwise
// throws tavlin::Error saying what is wrong with the file. libpng's warnings
// go to `notes`, never to standard error.
Bitmap ReadPng(std::span<const uint8_t> file, DecodeNotes& notes);

}  // namespace tavlin
