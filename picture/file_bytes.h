#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavlin {

// The most bytes of any picture file this program loads.
inline constexpr size_t kMaxPictureFileBytes = size_t(1) << 30;

// The whole picture file. Throws tavlin::Error naming the file when it is not a
// regular file, cannot be read, or is larger than any picture file this program
// loads (kMaxPictureFileBytes, 1 GB).
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace tavlin
