/*
 * Loops over write() until the buffer is drained, stepping past what each call took; a size of
 * zero succeeds without a call.
 */
#include "base/file_descriptor.h"

#include <cerrno>

namespace tavlin {

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* at = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    at += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace tavlin
