#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/file_io.h"

namespace tavlin {

// Throws tavlin::Error unless `path` names an existing regular file.
void CheckRegularFile(const std::string& path);

// The most bytes of any picture file this program loads.
inline constexpr size_t kMaxPictureFileBytes = size_t(1) << 30;

// The whole file. Throws tavlin::Error when it cannot be read or is larger
// than kMaxPictureFileBytes.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace tavlin
