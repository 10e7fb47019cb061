#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/error.h"

namespace tavlin {

namespace {

std::string Reason(int error) { return std::strerror(error); }

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISCHR(mode)) return FileKind::CharacterDevice;
  if (S_ISBLK(mode)) return FileKind::BlockDevice;
  return FileKind::Socket;
}

const char* KindName(FileKind kind) {
  switch (kind) {
    case FileKind::Folder: return "a folder";
    case FileKind::Fifo: return "a FIFO";
    case FileKind::CharacterDevice: return "a character device";
    case FileKind::BlockDevice: return "a block device";
    case FileKind::Socket: return "a socket";
    case FileKind::Missing:
    case FileKind::Regular: break;
  }
  return "not a file";
}

std::string SizeText(size_t bytes) {
  if (bytes % (size_t(1) << 30) == 0) return std::to_string(bytes >> 30) + " GB";
  if (bytes % (size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

// Reads until `maxBytes` or the end into `bytes`, sized for `expected` bytes at
// first and grown only for a file that turns out longer; returns false with
// errno set on a failed read.
bool ReadUpTo(int fd, std::vector<uint8_t>& bytes, size_t maxBytes, size_t expected) {
  size_t have = 0;
  bytes.resize(std::min(maxBytes, expected));
  while (have < maxBytes) {
    if (bytes.size() == have) bytes.resize(std::min(maxBytes, std::max<size_t>(have * 2, 64 * 1024)));
    const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    have += size_t(n);
  }
  bytes.resize(have);
  return true;
}

}  // namespace

FileKind KindOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? KindOfMode(st.st_mode) : FileKind::Missing;
}

FileDescriptor OpenInputFile(const std::string& path) {
  // Non-blocking, so a FIFO without a writer is refused at once instead of waiting.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENXIO) throw Error(path + " is " + KindName(KindOf(path)));  // a socket
    throw Error("Cannot open " + path + ": " + Reason(errno));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw Error("Cannot open " + path + ": " + Reason(errno));
  const FileKind kind = KindOfMode(st.st_mode);
  if (kind != FileKind::Regular) throw Error(path + " is " + KindName(kind));
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

void CheckInputFile(const std::string& path) { OpenInputFile(path); }

std::vector<uint8_t> ReadFileHead(const std::string& path, size_t maxBytes, int64_t* fileSize) {
  const FileDescriptor fd = OpenInputFile(path);
  if (fileSize) {
    struct stat st {};
    *fileSize = ::fstat(fd.get(), &st) == 0 ? int64_t(st.st_size) : -1;
  }
  std::vector<uint8_t> bytes;
  if (!ReadUpTo(fd.get(), bytes, maxBytes, maxBytes)) throw Error("Cannot read " + path + ": " + Reason(errno));
  return bytes;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path, size_t maxBytes) {
  const FileDescriptor fd = OpenInputFile(path);
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && uintmax_t(st.st_size) > maxBytes)
    throw Error(path + " is larger than " + SizeText(maxBytes));
  // One byte more than the size sees the end in the first buffer, and one more
  // than allowed tells a file that grew past the limit while being read.
  std::vector<uint8_t> bytes;
  if (!ReadUpTo(fd.get(), bytes, maxBytes + 1, size_t(st.st_size) + 1))
    throw Error("Cannot read " + path + ": " + Reason(errno));
  if (bytes.size() > maxBytes) throw Error(path + " is larger than " + SizeText(maxBytes));
  return bytes;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace tavlin
