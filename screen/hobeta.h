#pragma once
// The 17-byte Hobeta header that carries a screen between PC and TR-DOS disks.
#include <cstdint>
#include <string>

#include "screen/screen_bytes.h"

namespace tavlin {

inline constexpr int kHobetaHeaderSize = 17;
// The data length is one 16-bit word and the sector count one byte.
inline constexpr int32_t kHobetaMaxDataLength = 255 * 256;

// Appends the header for the file `fileName` (a path; only its last component
// counts) in front of `dataLength` bytes of data. The name field takes the first
// eight characters of the base name, padded with blanks; each character outside
// printable ASCII, a multi-byte one included, becomes '_'. The type byte is the
// extension's last character upper-cased, 0 without an extension.
// Throws std::invalid_argument when dataLength is outside 0..kHobetaMaxDataLength.
void BuildHobetaHeader(const std::string& fileName, int32_t dataLength, ScreenBytes& header);

// True when the extension of the path's last component starts with '$' (.$c, .$C, .$b).
bool IsHobetaName(const std::string& path);

// True when `header` (kHobetaHeaderSize bytes) is a header for `dataLength`
// bytes of data: its length word, its sector count and its checksum agree.
bool IsHobetaHeaderFor(const uint8_t* header, int32_t dataLength);

}  // namespace tavlin
