#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tavlin {

// The whole picture file. Throws tavlin::Error naming the file when it is not a
// regular file, cannot be read, or is larger than any picture file this program
// loads (1 GB).
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace tavlin
