#include "picture/file_bytes.h"

#include "screen/file_io.h"

namespace tavlin {

std::vector<uint8_t> ReadFileBytes(const std::string& path) { return ReadWholeFile(path, kMaxPictureFileBytes); }

}  // namespace tavlin
