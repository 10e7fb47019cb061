#pragma once
// Fixed screen bytes for whole-output locks of decoded and rendered pictures.
#include <cstdint>

#include "screen/bytelist.h"

namespace tavlin::test {

// `size` bytes from a fixed xorshift sequence: every attribute bit, flash included, turns up.
inline tbytelist NoiseBytes(int size, uint32_t seed) {
  tbytelist list;
  uint32_t s = seed;
  for (int i = 0; i < size; ++i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    list.AddByte(uint8_t(s >> 11));
  }
  return list;
}

}  // namespace tavlin::test
