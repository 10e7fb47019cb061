#include "screen/plane.h"

#include "screen/layout.h"

namespace tavlin {

void PackPlane(const Bitmap& source, ScreenBytes& list) {
  for (int t = 0; t < 3; ++t)
    for (int p = 0; p < 8; ++p)
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < kByteColumns; ++c) {
          const int y = 64 * t + 8 * r + p;
          uint8_t byte = 0;
          // Without a branch: dithered planes make the test unpredictable.
          for (int k = 0; k < 8; ++k) byte |= uint8_t(unsigned(source.pixel(8 * c + k, y) == kWhite) << (7 - k));
          list.push_back(byte);
        }
}

void UnpackPlane(const ScreenBytes& list, Bitmap& target) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int c = 0; c < kByteColumns; ++c) {
      const uint8_t byte = ByteAt(list, ScreenOffset(y, c));
      for (int k = 0; k < 8; ++k) target.setPixel(8 * c + k, y, (byte & (0x80 >> k)) ? kWhite : kBlack);
    }
}

}  // namespace tavlin
