#include "screen/multicolor_layout.h"

#include <algorithm>
#include <stdexcept>

#include "screen/layout.h"

namespace tavlin {

namespace {

void CheckSize(std::span<const uint8_t> half) {
  if (half.size() != size_t(kBitmapSize)) throw std::invalid_argument("a MultiColor half is 6144 bytes");
}

}  // namespace

std::vector<uint8_t> PlainToScreenOrder(std::span<const uint8_t> plain) {
  CheckSize(plain);
  std::vector<uint8_t> screen(kBitmapSize);
  for (int y = 0; y < kScreenHeight; ++y)
    std::copy_n(plain.begin() + PlainOffset(y, 0), kByteColumns, screen.begin() + ScreenOffset(y, 0));
  return screen;
}

std::vector<uint8_t> ScreenToPlainOrder(std::span<const uint8_t> screen) {
  CheckSize(screen);
  std::vector<uint8_t> plain(kBitmapSize);
  for (int y = 0; y < kScreenHeight; ++y)
    std::copy_n(screen.begin() + ScreenOffset(y, 0), kByteColumns, plain.begin() + PlainOffset(y, 0));
  return plain;
}

}  // namespace tavlin
