#pragma once
// Where two byte strings of the same length differ, for tests that check an
// edit changed exactly the bytes it should.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavlin::test {

inline std::vector<size_t> ChangedBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::vector<size_t> at;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) at.push_back(i);
  return at;
}

}  // namespace tavlin::test
