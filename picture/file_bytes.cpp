#include "picture/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "screen/error.h"

namespace tavlin {

namespace fs = std::filesystem;

void CheckRegularFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) throw Error("cannot open the file: " + (ec ? ec.message() : "it does not exist"));
  CheckInputKind(path);
  if (!fs::is_regular_file(status)) throw Error("it is not a regular file");
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  CheckRegularFile(path);
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) throw Error("cannot tell the file's size: " + ec.message());
  if (size > kMaxPictureFileBytes) throw Error("the file is larger than 1 GB");

  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(std::string("cannot open the file: ") + std::strerror(errno));
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) throw Error("cannot read the file");
  return bytes;
}

}  // namespace tavlin
