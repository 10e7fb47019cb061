#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavlin {

// The most bytes of any picture file this program loads.
inline constexpr size_t kMaxPictureFileBytes = size_t(1) << 30;

// The whole picture file. Throws tavlin::Error naming the file when it is not a
// regular file, cannot be read, or is larger than any picture file this program
// loads (kMaxPictureFileBytes, 1 GB); and, from the file's head alone, when it is
// longer than the head and the size its header gives (picture/picture_header.h,
// by the name's extension) is one no picture may have ("Cannot load picture PATH:
// the picture is WxH pixels; ...").
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// The extension of the file name without its dot: from the last dot of the name,
// the folders not counted; empty when the name has no dot.
std::string PathExtension(const std::string& path);

}  // namespace tavlin
