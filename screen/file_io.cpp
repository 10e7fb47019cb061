#include "screen/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "screen/error.h"

namespace tavlin {

namespace {

// Closes the descriptor when the scope ends, unless release() took it back.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::string Reason(int error) { return std::strerror(error); }

Error SaveError(const std::string& path, int error) { return Error("Cannot save " + path + ": " + Reason(error)); }

// A symbolic link is replaced through, so the link stays and its target gets the bytes.
std::filesystem::path SaveTarget(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    if (!ec) return resolved;
  }
  return path;
}

// Creates a fresh temporary file beside `target` and returns its descriptor and name.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& name) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder / (".tavlin-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes = bytes.subspan(size_t(n));
  }
  return true;
}

}  // namespace

std::vector<uint8_t> ReadFileHead(const std::string& path, size_t maxBytes, int64_t* fileSize) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw Error("Cannot open " + path + ": " + Reason(errno));
  if (fileSize) {
    struct stat info {};
    *fileSize = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) ? int64_t(info.st_size) : -1;
  }
  std::vector<uint8_t> bytes(maxBytes);
  size_t have = 0;
  while (have < maxBytes) {
    const ssize_t n = ::read(fd.get(), bytes.data() + have, maxBytes - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error("Cannot read " + path + ": " + Reason(errno));
    if (n == 0) break;
    have += size_t(n);
  }
  bytes.resize(have);
  return bytes;
}

void ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  const std::filesystem::path target = SaveTarget(path);
  std::filesystem::path temporary;
  FileDescriptor fd(CreateTemporaryBeside(target, temporary));
  if (fd.get() < 0) throw SaveError(path, errno);
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(fd.get(), existing.st_mode & 07777);
  int error = 0;
  if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) error = errno;
  if (::close(fd.release()) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    throw SaveError(path, error);
  }
}

}  // namespace tavlin
