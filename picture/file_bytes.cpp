#include "picture/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "screen/error.h"

namespace tavlin {

namespace {
constexpr std::streamoff kMaxFileBytes = std::streamoff(1) << 30;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw Error(std::string("cannot open the file: ") + std::strerror(errno));
  const std::streamoff size = in.tellg();
  if (size < 0) throw Error("cannot tell the file's size");
  if (size > kMaxFileBytes) throw Error("the file is larger than 1 GB");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) throw Error("cannot read the file");
  return bytes;
}

}  // namespace tavlin
