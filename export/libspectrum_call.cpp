#include "export/libspectrum_call.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "base/error.h"

namespace tavlin {

namespace {

// The library reports through one global function; its last message is kept
// per thread for the failing call to pick up, instead of going to stderr.
thread_local std::string lastMessage;

libspectrum_error KeepMessage(libspectrum_error error, const char* format, va_list ap) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, ap);
  lastMessage = text;
  return error;
}

}  // namespace

void InitLibspectrum() {
  static std::once_flag once;
  std::call_once(once, [] {
    libspectrum_error_function = KeepMessage;
    CheckLibspectrum(libspectrum_init(), "Cannot start libspectrum");
  });
}

SnapPointer NewSnap() {
  InitLibspectrum();
  return SnapPointer(libspectrum_snap_alloc());
}

TapePointer NewTape() {
  InitLibspectrum();
  return TapePointer(libspectrum_tape_alloc());
}

void CheckLibspectrum(libspectrum_error result, const std::string& what) {
  if (result == LIBSPECTRUM_ERROR_NONE) {
    lastMessage.clear();
    return;
  }
  const std::string message = lastMessage.empty() ? "libspectrum error " + std::to_string(int(result)) : lastMessage;
  lastMessage.clear();
  throw Error(what + ": " + message);
}

std::vector<uint8_t> TakeLibspectrumBuffer(libspectrum_byte* buffer, size_t length) {
  std::vector<uint8_t> bytes(buffer, buffer + length);
  libspectrum_free(buffer);
  return bytes;
}

libspectrum_byte* LibspectrumCopy(const std::vector<uint8_t>& bytes) {
  auto* copy = libspectrum_new(libspectrum_byte, bytes.empty() ? 1 : bytes.size());
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  return copy;
}

}  // namespace tavlin
