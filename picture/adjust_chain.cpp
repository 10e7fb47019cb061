#include "picture/adjust_chain.h"

#include <stdexcept>
#include <string>

#include "picture/channel_tables.h"
#include "picture/pixel_buffer.h"
#include "picture/pixel_map.h"
#include "picture/saturation.h"

namespace tavlin {

// This runs on every slider step, so the four adjustments share one pass.
Bitmap AdjustPicture(const Bitmap& source, const Adjustments& values, int depth) {
  const ChannelTablesMap brightness = BrightnessMap(values.brightR, values.brightG, values.brightB);
  const ChannelTablesMap contrast = ContrastMap(values.contrastR, values.contrastG, values.contrastB);
  const SaturationMap saturation(values.saturation);
  const ChannelTablesMap addition = AdditionMap(values.addition, values.addition, values.addition);

  if (depth == 16) {
    // Each step's result is cut to 5 bits per channel before the next.
    PixelBuffer buffer;
    buffer.loadFromBitmap(source);
    buffer.convertDepth(depth);
    MapPixels(buffer, brightness, contrast, saturation, addition);
    Bitmap working(source.width(), source.height());
    buffer.drawTo(working, 0, 0);
    return working;
  }
  // A 24- or 32-bit buffer keeps all 8 bits of every channel, just as the
  // bitmap does, so the bitmap is adjusted directly; brightness and contrast
  // then also share one table per channel.
  if (depth != 24 && depth != 32)
    throw std::invalid_argument("adjustments: unsupported depth " + std::to_string(depth));
  Bitmap working = source;
  MapPixels(working, Then(brightness, contrast), saturation, addition);
  return working;
}

}  // namespace tavlin
