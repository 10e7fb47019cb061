#include "cli/standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>

#include "screen/error.h"

namespace tavlin::cli {

namespace {
constexpr size_t kChunk = size_t(1) << 16;
}

std::vector<uint8_t> ReadStandardInput(size_t maxBytes) {
  std::vector<uint8_t> bytes;
  while (bytes.size() < maxBytes) {
    const size_t at = bytes.size();
    bytes.resize(at + std::min(kChunk, maxBytes - at));
    const ssize_t got = ::read(STDIN_FILENO, bytes.data() + at, bytes.size() - at);
    if (got < 0 && errno == EINTR) {
      bytes.resize(at);
      continue;
    }
    if (got < 0) throw Error(std::string("Cannot read standard input: ") + std::strerror(errno));
    bytes.resize(at + size_t(got));
    if (got == 0) break;
  }
  return bytes;
}

void CheckStandardOutputTakes() {
  if (isatty(STDOUT_FILENO) == 1)
    throw Error("Not writing a binary file to the terminal: redirect standard output (-) to a file or a pipe");
}

void WriteStandardOutput(std::span<const uint8_t> bytes) {
  std::fflush(stdout);
  while (!bytes.empty()) {
    const ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw Error(std::string("Cannot write to standard output: ") + std::strerror(errno));
    bytes = bytes.subspan(size_t(put));
  }
}

}  // namespace tavlin::cli
