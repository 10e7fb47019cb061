#pragma once
// The directory of an icon file (.ico, and cursors): which of its pictures to
// show, chosen without decoding any.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavlin {

// At most this many directory entries are examined; real icons hold a few dozen.
inline constexpr int kMaxIconEntries = 256;

struct IconEntry {
  int64_t width = 0, height = 0;  // from the picture's own header when it has a readable one
  size_t offset = 0, size = 0;    // of the picture's bytes in the file
  size_t directoryAt = 0;         // of its directory entry
  bool png = false;               // a PNG file; otherwise a device-independent bitmap
};

struct IconChoice {
  IconEntry entry;
  std::vector<std::string> warnings;  // entries left unexamined or lying outside the file
};

// The largest picture the file lists (the first of equal ones). Throws
// tavlin::Error when the file is no icon file or none of its entries lies
// within it.
IconChoice ChooseIcon(std::span<const uint8_t> file);

// An icon file holding only `entry` of `file`, for a decoder that reads whole
// icon files.
std::vector<uint8_t> SingleIconFile(std::span<const uint8_t> file, const IconEntry& entry);

}  // namespace tavlin
