#pragma once
// Telling a picture's format from its first bytes, for pictures that come
// without a file name (standard input).
#include <cstdint>
#include <span>
#include <string>

namespace tavlin {

// The file extension of the format whose signature `head` starts with, as the
// picture readers know it ("png", "jpg", "bmp", ...); empty when no signature
// matches. Truevision (Targa) files have none.
std::string ExtensionFromSignature(std::span<const uint8_t> head);

}  // namespace tavlin
