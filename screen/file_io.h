#pragma once
// Reading and writing the screen files' bytes, every failure reported with the
// file and the system's reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavlin {

// Throws tavlin::Error when `path` exists but is no regular file: "it is a
// folder, not a file" for a folder. A missing path passes, for the reader's own
// message.
void CheckInputKind(const std::string& path);

// The file's first bytes, at most `maxBytes` of them (fewer when the file is
// shorter). Throws tavlin::Error "Cannot open/read PATH: reason", a folder
// refused by CheckInputKind.
std::vector<uint8_t> ReadFileHead(const std::string& path, size_t maxBytes);

// Makes `bytes` the whole content of the file at `path`. The bytes go to a
// temporary file in the same folder, which is renamed over the target only once
// it is complete, so a failure leaves an existing file as it was. A new file gets
// the usual permissions, a replaced one keeps its own. Throws tavlin::Error
// "Cannot save PATH: reason".
void ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace tavlin
