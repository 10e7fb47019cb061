#pragma once
// Reading and writing the screen files' bytes, every failure reported with the
// file and the system's reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavlin {

// The file's first bytes, at most `maxBytes` of them (fewer when the file is
// shorter). `fileSize`, when given, receives the whole file's size, or -1 when
// the file has none (a device or a pipe). Throws tavlin::Error
// "Cannot open/read PATH: reason".
std::vector<uint8_t> ReadFileHead(const std::string& path, size_t maxBytes, int64_t* fileSize = nullptr);

// Makes `bytes` the whole content of the file at `path`. The bytes go to a
// temporary file in the same folder, which is renamed over the target only once
// it is complete, so a failure leaves an existing file as it was. A new file gets
// the usual permissions, a replaced one keeps its own. Throws tavlin::Error
// "Cannot save PATH: reason".
void ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace tavlin
