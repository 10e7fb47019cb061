#pragma once
// 64-bit FNV-1a: a short, well-known hash that pins a whole output in one
// number, the same on every machine.
#include <cstdint>
#include <vector>

#include "screen/bitmap.h"

namespace tavlin::test {

class Fnv1a {
 public:
  void add(uint8_t byte) { hash_ = (hash_ ^ byte) * 0x100000001b3u; }
  void add(const std::vector<uint8_t>& bytes) {
    for (const uint8_t b : bytes) add(b);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325u;
};

inline uint64_t HashBytes(const std::vector<uint8_t>& bytes) {
  Fnv1a h;
  h.add(bytes);
  return h.value();
}

// Width and height (two bytes each, low first), then every pixel's red, green
// and blue, row by row from the top.
inline uint64_t HashBitmap(const Bitmap& bitmap) {
  Fnv1a h;
  for (const int side : {bitmap.width(), bitmap.height()}) {
    h.add(uint8_t(side));
    h.add(uint8_t(side >> 8));
  }
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) {
      const ColorRef c = bitmap.pixel(x, y);
      h.add(c.red());
      h.add(c.green());
      h.add(c.blue());
    }
  return h.value();
}

}  // namespace tavlin::test
