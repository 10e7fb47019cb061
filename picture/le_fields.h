#pragma once
// Little-endian fields of a file held in memory. Every read is checked against
// the byte count: reading past the end throws tavlin::Error "<what>: the file is
// truncated".
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "screen/error.h"

namespace tavlin {

class LeFields {
 public:
  LeFields(std::span<const uint8_t> bytes, std::string what) : bytes_(bytes), what_(std::move(what)) {}

  size_t size() const { return bytes_.size(); }
  bool has(size_t at, size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }

  uint16_t u16(size_t at) const {
    need(at, 2);
    return uint16_t(bytes_[at] | bytes_[at + 1] << 8);
  }
  int16_t s16(size_t at) const { return int16_t(u16(at)); }
  uint32_t u32(size_t at) const {
    need(at, 4);
    return uint32_t(bytes_[at]) | uint32_t(bytes_[at + 1]) << 8 | uint32_t(bytes_[at + 2]) << 16 |
           uint32_t(bytes_[at + 3]) << 24;
  }
  int32_t s32(size_t at) const { return int32_t(u32(at)); }

  [[noreturn]] void fail(const std::string& why) const { throw Error(what_ + ": " + why); }
  void need(size_t at, size_t count) const {
    if (!has(at, count)) fail("the file is truncated");
  }
  const std::string& what() const { return what_; }

 private:
  std::span<const uint8_t> bytes_;
  std::string what_;
};

}  // namespace tavlin
