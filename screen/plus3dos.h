#pragma once
// The 128-byte header +3DOS puts in front of a file it saves to disk.
#include <cstddef>
#include <cstdint>

namespace tavlin {

inline constexpr int kPlus3DosHeaderSize = 128;

// True when `data` (`size` bytes) starts with a +3DOS header: the "PLUS3DOS"
// signature and its end-of-file mark, and a last byte that is the sum of the
// 127 before it.
bool IsPlus3DosHeader(const uint8_t* data, size_t size);

}  // namespace tavlin
