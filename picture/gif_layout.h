#pragma once
// The block structure of a GIF file up to the end of its first picture, walked
// without decoding: the decoder allocates the whole logical screen, so its size
// is checked first, and a picture cut short is told even where the decoder
// stays silent.
#include <cstdint>
#include <span>

namespace tavlin {

struct GifLayout {
  int64_t screenWidth = 0, screenHeight = 0;
  // The file ends inside the first picture's data.
  bool truncated = false;
};

// Throws tavlin::Error "it is not a GIF file", "the GIF's screen is WxH, over
// the limit", or when the file holds no picture or ends before its first one.
GifLayout ReadGifLayout(std::span<const uint8_t> file);

}  // namespace tavlin
