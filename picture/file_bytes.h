#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tavlin {

// Throws tavlin::Error unless `path` names an existing regular file.
void CheckRegularFile(const std::string& path);

// The whole file. Throws tavlin::Error when it cannot be read or is larger
// than any picture file this program loads (1 GB).
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace tavlin
