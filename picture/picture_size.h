#pragma once
// Limits on the pictures the readers decode, checked before anything is
// allocated for the pixels.
#include <cstdint>

namespace tavlin {

// The fitting's 16.16 steps hold (side - 1) * 65536 in a signed 32-bit integer.
inline constexpr int64_t kMaxPictureSide = 32767;
// 64 megapixels: 256 MB as 32-bit pixels, enough for any camera picture,
// and a bound on what a small crafted file can make a reader allocate. A fuzzing
// build allows a quarter of that: a reader holds two or three copies of a picture
// and its library's buffers, which the sanitizers' quarantine keeps a while after
// they are freed, and all of it must stay well under the fuzzer's 1 GB limit.
#if TAVLIN_FUZZ_BUDGET
inline constexpr int64_t kMaxPicturePixels = int64_t(16) << 20;
#else
inline constexpr int64_t kMaxPicturePixels = int64_t(64) << 20;
#endif

// Throws tavlin::Error when a picture of this size cannot be loaded: no
// pixels, a side above kMaxPictureSide or more than kMaxPicturePixels pixels.
void CheckPictureSize(int64_t width, int64_t height);

}  // namespace tavlin
