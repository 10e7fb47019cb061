#pragma once
// The growable byte list that holds a page's screen until it is saved.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavlin {

class tbytelist {
 public:
  int32_t Count() const { return int32_t(Data.size()); }
  // 0 outside 0..Count - 1.
  uint8_t GetByte(int32_t index) const {
    return index >= 0 && index < Count() ? Data[size_t(index)] : uint8_t(0);
  }
  void AddByte(uint8_t value) { Data.push_back(value); }
  void Clear() { Data.clear(); }

  friend bool operator==(const tbytelist&, const tbytelist&) = default;

  std::vector<uint8_t> Data;
};

}  // namespace tavlin
