#include "picture/adjustments.h"

#include "picture/channel_tables.h"
#include "picture/pixel_map.h"

namespace tavlin {

void ApplyBrightness(PixelBuffer& buffer, int32_t red, int32_t green, int32_t blue) {
  MapPixels(buffer, BrightnessMap(red, green, blue));
}

void ApplyContrast(PixelBuffer& buffer, int32_t red, int32_t green, int32_t blue) {
  MapPixels(buffer, ContrastMap(red, green, blue));
}

void ApplyAddition(PixelBuffer& buffer, int32_t red, int32_t green, int32_t blue) {
  MapPixels(buffer, AdditionMap(red, green, blue));
}

}  // namespace tavlin
