#pragma once
// The per-channel adjustments of the working picture: one table per channel
// built from that channel's value, applied in one pass.
#include <cstdint>

#include "picture/pixel_buffer.h"

namespace tavlin {

void ApplyBrightness(PixelBuffer& buffer, int32_t red, int32_t green, int32_t blue);
void ApplyContrast(PixelBuffer& buffer, int32_t red, int32_t green, int32_t blue);
void ApplyAddition(PixelBuffer& buffer, int32_t red, int32_t green, int32_t blue);

}  // namespace tavlin
