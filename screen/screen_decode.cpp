#include "screen/screen_decode.h"

#include "screen/display_palette.h"
#include "screen/frame.h"
#include "screen/frame_render.h"

namespace tavlin {

Bitmap DecodeScreen(ScreenMode mode, const tbytelist& bytes) {
  return RenderFrames(mode, DecodeFrames(mode, bytes), Rendering{}, TavlinPalette());
}

}  // namespace tavlin
