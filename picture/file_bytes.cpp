#include "picture/file_bytes.h"

#include "picture/picture_header.h"
#include "picture/picture_size.h"
#include "base/error.h"
#include "base/file_io.h"

namespace tavlin {

std::string PathExtension(const std::string& path) {
  const size_t name = path.find_last_of("/\\");
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) return "";
  return path.substr(dot + 1);
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  // A file that could be a gigabyte (a sparse one takes no room on the disk) is not
  // read whole for a picture its header already shows cannot be loaded.
  int64_t fileSize = 0;
  const std::vector<uint8_t> head = ReadFileHead(path, kPictureHeaderBytes, &fileSize);
  if (fileSize > int64_t(head.size())) {
    if (const auto size = PictureSizeFromHeader(head, PathExtension(path))) {
      try {
        CheckPictureSize(size->width, size->height);
      } catch (const Error& e) {
        throw Error("Cannot load picture " + path + ": " + e.what());
      }
    }
  }
  return ReadWholeFile(path, kMaxPictureFileBytes);
}

}  // namespace tavlin
