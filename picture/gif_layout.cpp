#include "picture/gif_layout.h"

#include <cstring>
#include <string>

#include "picture/picture_size.h"
#include "base/error.h"

namespace tavlin {

namespace {

constexpr uint8_t kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B;

// Past a chain of data sub-blocks (each a length byte and that many bytes, a
// zero length ending the chain) starting at `at`; false when the file ends inside it.
bool SkipSubBlocks(std::span<const uint8_t> f, size_t& at) {
  while (at < f.size()) {
    const size_t length = f[at++];
    if (length == 0) return true;
    at += length;
  }
  return false;
}

size_t ColourTableSize(uint8_t packed) { return packed & 0x80 ? 3 * (size_t(2) << (packed & 7)) : 0; }

}  // namespace

GifLayout ReadGifLayout(std::span<const uint8_t> f) {
  if (f.size() < 6 || (std::memcmp(f.data(), "GIF87a", 6) != 0 && std::memcmp(f.data(), "GIF89a", 6) != 0))
    throw Error("it is not a GIF file (it does not start with GIF87a or GIF89a)");
  if (f.size() < 13) throw Error("the file ends inside the GIF's screen descriptor");
  GifLayout layout;
  layout.screenWidth = f[6] | f[7] << 8;
  layout.screenHeight = f[8] | f[9] << 8;
  const std::string screen = std::to_string(layout.screenWidth) + "x" + std::to_string(layout.screenHeight);
  if (layout.screenWidth > kMaxPictureSide || layout.screenHeight > kMaxPictureSide ||
      layout.screenWidth * layout.screenHeight > kMaxPicturePixels)
    throw Error("the GIF's screen is " + screen + ", over the limit of " + std::to_string(kMaxPictureSide) +
                " pixels a side and " + std::to_string(kMaxPicturePixels >> 20) + " megapixels");

  size_t at = 13 + ColourTableSize(f[10]);
  while (at < f.size()) {
    const uint8_t block = f[at++];
    if (block == kTrailer) throw Error("the GIF file holds no picture");
    if (block == kExtension) {
      ++at;  // the label
      if (!SkipSubBlocks(f, at)) break;
      continue;
    }
    if (block != kImage) throw Error("the GIF data is damaged: block type " + std::to_string(block) + " at byte " +
                                     std::to_string(at - 1));
    if (at + 9 > f.size()) break;
    at += 9 + ColourTableSize(f[at + 8]) + 1;  // the descriptor, its colour table, the LZW code size
    layout.truncated = !SkipSubBlocks(f, at);
    return layout;
  }
  throw Error("the file ends before the GIF's first picture");
}

}  // namespace tavlin
