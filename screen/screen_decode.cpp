#include "screen/screen_decode.h"

#include "screen/display_palette.h"
#include "screen/frame.h"
#include "screen/frame_render.h"
#include "screen/palette_screen.h"

namespace tavlin {

Bitmap DecodeScreen(ScreenMode mode, const ScreenBytes& bytes) {
  if (HasOwnPalette(mode)) return DecodePaletteScreen(mode, bytes);
  return RenderFrames(mode, DecodeFrames(mode, bytes), Rendering{}, TavlinPalette());
}

}  // namespace tavlin
