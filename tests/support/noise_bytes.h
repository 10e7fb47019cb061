#pragma once
// Fixed screen bytes for whole-output locks of decoded and rendered pictures.
#include <cstdint>

#include "screen/screen_bytes.h"

namespace tavlin::test {

// `size` bytes from a fixed xorshift sequence: every attribute bit, flash included, turns up.
inline ScreenBytes NoiseBytes(int size, uint32_t seed) {
  ScreenBytes list;
  uint32_t s = seed;
  for (int i = 0; i < size; ++i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    list.push_back(uint8_t(s >> 11));
  }
  return list;
}

}  // namespace tavlin::test
