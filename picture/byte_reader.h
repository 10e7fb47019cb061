#pragma once
// Bounds-checked reads from a file held in memory. Every read names the bytes
// it needs first, so a short or lying file ends in an Error, never a read past
// the end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/error.h"

namespace tavlin {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t size() const { return bytes_.size(); }
  bool has(size_t offset, size_t count) const { return offset <= bytes_.size() && count <= bytes_.size() - offset; }
  // Throws "the file is truncated" unless [offset, offset + count) lies in the file.
  void need(size_t offset, size_t count) const {
    if (!has(offset, count)) throw Error("the file is truncated");
  }
  std::span<const uint8_t> bytes(size_t offset, size_t count) const {
    need(offset, count);
    return bytes_.subspan(offset, count);
  }

  uint8_t u8(size_t offset) const {
    need(offset, 1);
    return bytes_[offset];
  }
  uint16_t le16(size_t offset) const {
    need(offset, 2);
    return uint16_t(bytes_[offset] | bytes_[offset + 1] << 8);
  }
  uint32_t le32(size_t offset) const {
    need(offset, 4);
    return uint32_t(bytes_[offset]) | uint32_t(bytes_[offset + 1]) << 8 | uint32_t(bytes_[offset + 2]) << 16 |
           uint32_t(bytes_[offset + 3]) << 24;
  }
  uint16_t be16(size_t offset) const {
    need(offset, 2);
    return uint16_t(bytes_[offset] << 8 | bytes_[offset + 1]);
  }
  uint32_t be32(size_t offset) const {
    need(offset, 4);
    return uint32_t(bytes_[offset]) << 24 | uint32_t(bytes_[offset + 1]) << 16 | uint32_t(bytes_[offset + 2]) << 8 |
           uint32_t(bytes_[offset + 3]);
  }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace tavlin
