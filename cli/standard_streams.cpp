#include "cli/standard_streams.h"

#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/interrupt.h"
#include "base/error.h"

namespace tavlin::cli {

namespace {

// Above the allocator's largest mmap threshold, so each chunk is a mapping of its own,
// given back whole when it is freed; only the pages read into become resident.
constexpr size_t kChunk = size_t(64) << 20;

// How long a wait on a stream lasts before the stop flag is looked at again: a signal
// that comes just before the wait starts does not interrupt it.
constexpr int kWaitMilliseconds = 100;

// Waits until `fd` is ready for `events`, so that the read or write after it does not
// block; throws Interrupted once a signal has come, as the wait may never end (a pipe
// nobody fills or reads).
void AwaitStream(int fd, short events) {
  pollfd wanted{fd, events, 0};
  for (;;) {
    StopIfInterrupted();
    const int ready = ::poll(&wanted, 1, kWaitMilliseconds);
    if (ready > 0 || (ready < 0 && errno != EINTR)) return;  // the read or write tells what is wrong
  }
}

}  // namespace

std::vector<uint8_t> ReadStandardInput(size_t maxBytes) {
  // Read in chunks and joined once the end is known: a vector grown as it is read doubles
  // its capacity, and copies, on the way to the limit, taking twice the limit at its peak.
  std::vector<std::unique_ptr<uint8_t[]>> chunks;
  size_t total = 0, inLast = 0, lastSize = 0;
  while (total < maxBytes) {
    if (inLast == lastSize) {
      lastSize = std::min(kChunk, maxBytes - total);
      chunks.push_back(std::make_unique_for_overwrite<uint8_t[]>(lastSize));
      inLast = 0;
    }
    AwaitStream(STDIN_FILENO, POLLIN);
    const ssize_t got = ::read(STDIN_FILENO, chunks.back().get() + inLast, lastSize - inLast);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) throw Error(std::string("Cannot read standard input: ") + std::strerror(errno));
    if (got == 0) break;
    inLast += size_t(got);
    total += size_t(got);
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(total);
  for (std::unique_ptr<uint8_t[]>& chunk : chunks) {
    const size_t take = std::min(kChunk, total - bytes.size());
    bytes.insert(bytes.end(), chunk.get(), chunk.get() + take);
    chunk.reset();  // so that the copy and the chunks together stay within a chunk of the total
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
    AwaitStream(STDOUT_FILENO, POLLOUT);
    // A pipe that is ready takes this much without blocking.
    const ssize_t put = ::write(STDOUT_FILENO, bytes.data(), std::min(bytes.size(), size_t(PIPE_BUF)));
    if (put < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (put < 0) throw Error(std::string("Cannot write to standard output: ") + std::strerror(errno));
    bytes = bytes.subspan(size_t(put));
  }
}

}  // namespace tavlin::cli
