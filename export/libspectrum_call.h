#pragma once
// libspectrum from C++: started once, its objects owned by smart pointers, its
// failures turned into tavlin::Error carrying the library's own message.
#include <libspectrum.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavlin {

// Safe to call from any thread, any number of times.
void InitLibspectrum();

struct SnapDeleter {
  void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};
struct TapeDeleter {
  void operator()(libspectrum_tape* tape) const { libspectrum_tape_free(tape); }
};
using SnapPointer = std::unique_ptr<libspectrum_snap, SnapDeleter>;
using TapePointer = std::unique_ptr<libspectrum_tape, TapeDeleter>;

SnapPointer NewSnap();
TapePointer NewTape();

// Throws tavlin::Error "WHAT: the library's message" unless `result` is success.
void CheckLibspectrum(libspectrum_error result, const std::string& what);

// A copy of `length` bytes of a buffer libspectrum allocated, which is then freed.
std::vector<uint8_t> TakeLibspectrumBuffer(libspectrum_byte* buffer, size_t length);

// A copy of `bytes` in memory libspectrum may free: blocks and pages take
// ownership of what they are given.
libspectrum_byte* LibspectrumCopy(const std::vector<uint8_t>& bytes);

}  // namespace tavlin
