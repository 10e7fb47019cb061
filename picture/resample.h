#pragma once
// Bilinear resampling of one pixel buffer into another in 16.16 fixed point.
#include <cstdint>

#include "picture/pixel_buffer.h"

namespace tavlin {

// Fills `destination`, whose size and depth (the source's: 16, 24 or 32) are
// set beforehand, with the bilinear resampling of `source`. The bottom-left
// source pixel lands on the bottom-left destination pixel.
void ResampleInto(const PixelBuffer& source, PixelBuffer& destination);

// The same for rows firstRow .. firstRow + destination.height() - 1 (counted
// from the bottom) of a destination destination.width() x fullHeight, so a
// caller that keeps only a band of a very tall result need not hold the rest.
void ResampleRowsInto(const PixelBuffer& source, PixelBuffer& destination, int32_t fullHeight, int32_t firstRow);

// The same for a window of a fullWidth x fullHeight result: columns firstColumn
// .. firstColumn + destination.width() - 1 (from the left) of those rows, every
// value as the whole result would have it.
void ResampleBandInto(const PixelBuffer& source, PixelBuffer& destination, int32_t fullWidth, int32_t fullHeight,
                      int32_t firstColumn, int32_t firstRow);

}  // namespace tavlin
