#pragma once
// A screen as the bytes of its mode's raw file: what a page holds until it is saved.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavlin {

using ScreenBytes = std::vector<uint8_t>;

// The byte at `index`; 0 outside the screen, so a short screen reads as one padded with zeros.
inline uint8_t ByteAt(const ScreenBytes& bytes, int64_t index) {
  return index >= 0 && uint64_t(index) < bytes.size() ? bytes[size_t(index)] : uint8_t(0);
}

}  // namespace tavlin
