#pragma once
// A picture's size as its file's first bytes give it, without decoding: for
// estimating what loading it will cost and for naming it when memory runs out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tavlin {

struct PictureDimensions {
  int64_t width = 0;
  int64_t height = 0;
};

// The bytes of a file's start that PictureSizeFromHeader needs at most.
inline constexpr size_t kPictureHeaderBytes = size_t(64) << 10;

// The size the header of a file of this extension (any letter case) gives, from
// `head`, the file's first bytes; nullopt when the format keeps its size
// elsewhere (TIFF, Netpbm's text, a metafile's records beyond the head) or the
// header is not readable.
std::optional<PictureDimensions> PictureSizeFromHeader(std::span<const uint8_t> head, const std::string& extension);

// "not enough memory for NAME (W x H)", or without the size when `size` is nullopt.
std::string NotEnoughMemory(const std::string& name, const std::optional<PictureDimensions>& size);

}  // namespace tavlin
