#pragma once
// The per-channel adjustments of the working picture: one table per channel
// built from that channel's value, applied in one pass.
#include <cstdint>

#include "picture/fastdib.h"

namespace tavlin {

void ApplyBrightness(TFastDIB& buffer, int32_t red, int32_t green, int32_t blue);
void ApplyContrast(TFastDIB& buffer, int32_t red, int32_t green, int32_t blue);
void ApplyAddition(TFastDIB& buffer, int32_t red, int32_t green, int32_t blue);

}  // namespace tavlin
