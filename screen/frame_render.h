#pragma once
// From a page's frames to the RGB picture a person sees:
// - "preview": what the page shows, the default everywhere. One frame shows its
//   colours; two frames mix level by level, rounding halves up (with Tavlin's
//   palette exactly the sum of the half levels); 3-Color shows each plane's
//   channel fully on (255) where its bit is set, whatever the palette, as the
//   3-Color page always has.
// - "linear": the frames averaged in linear light (sRGB decoded, averaged,
//   encoded again), as a monitor showing them in turn mixes them.
// - "frame:N": frame N alone (1 = the first screen or the red plane).
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/bitmap.h"
#include "screen/display_palette.h"
#include "screen/frame.h"

namespace tavlin {

enum class RenderKind { Preview, BlendLinear, Frame };

struct Rendering {
  RenderKind kind = RenderKind::Preview;
  int frame = 1;  // with RenderKind::Frame: 1 .. the mode's frame count

  friend bool operator==(const Rendering&, const Rendering&) = default;
};

// "preview", "linear" or "frame:N" (N a whole number from 1); nullopt otherwise.
std::optional<Rendering> ParseRendering(std::string_view text);
std::string RenderingName(const Rendering& rendering);

// Throws std::invalid_argument when the frame number is outside 1..frames.size().
Bitmap RenderFrames(ScreenMode mode, std::span<const Frame> frames, const Rendering& rendering,
                    const DisplayPalette& palette);

}  // namespace tavlin
