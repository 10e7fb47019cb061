#pragma once
// Limits on the pictures the readers decode, checked before anything is
// allocated for the pixels.
#include <cstdint>

namespace tavlin {

// The fitting's 16.16 steps hold (side - 1) * 65536 in a signed 32-bit integer.
inline constexpr int64_t kMaxPictureSide = 32767;
// 64 megapixels: 256 MB as 32-bit pixels, enough for any camera picture,
// and a bound on what a small crafted file can make a reader allocate.
inline constexpr int64_t kMaxPicturePixels = int64_t(64) << 20;

// Throws tavlin::Error when a picture of this size cannot be loaded: no
// pixels, a side above kMaxPictureSide or more than kMaxPicturePixels pixels.
void CheckPictureSize(int64_t width, int64_t height);

}  // namespace tavlin
