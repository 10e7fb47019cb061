#include "screen/multicolor_layout.h"

#include <algorithm>
#include <stdexcept>

#include "screen/layout.h"

namespace tavlin {

namespace {

// Copies every line from where `from` puts it to where `to` does.
std::vector<uint8_t> MoveLines(std::span<const uint8_t> half, int (*from)(int, int), int (*to)(int, int)) {
  if (half.size() != size_t(kBitmapSize)) throw std::invalid_argument("a MultiColor half is 6144 bytes");
  std::vector<uint8_t> moved(kBitmapSize);
  for (int y = 0; y < kScreenHeight; ++y) std::copy_n(half.begin() + from(y, 0), kByteColumns, moved.begin() + to(y, 0));
  return moved;
}

}  // namespace

std::vector<uint8_t> PlainToScreenOrder(std::span<const uint8_t> plain) {
  return MoveLines(plain, PlainOffset, ScreenOffset);
}

std::vector<uint8_t> ScreenToPlainOrder(std::span<const uint8_t> screen) {
  return MoveLines(screen, ScreenOffset, PlainOffset);
}

}  // namespace tavlin
