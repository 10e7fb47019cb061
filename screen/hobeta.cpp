#include "screen/hobeta.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tavlin {

namespace {

constexpr int kNameFieldSize = 8;
constexpr uint8_t kStartLow = 0xFF, kStartHigh = 0xB7;  // start address $B7FF

std::string_view LastComponent(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The name's characters as header bytes: printable ASCII as it stands, anything
// else '_'. A UTF-8 sequence (a byte from 0x80 on and the continuation bytes
// after it) is one character, so the field never holds part of one.
std::vector<uint8_t> HeaderCharacters(std::string_view text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i++]);
    if (byte >= 0x80) {
      while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
      out.push_back('_');
    } else {
      out.push_back(byte >= 0x20 && byte < 0x7F ? byte : '_');
    }
  }
  return out;
}

uint16_t Checksum(const uint8_t* header) {
  uint32_t sum = 0;
  for (int i = 0; i < 15; ++i) sum += header[i];
  return uint16_t((sum * 257 + 105) % 65536);
}

uint8_t SectorCount(int32_t dataLength) { return uint8_t((dataLength + 255) / 256); }

uint8_t UpperAscii(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 'a' + 'A') : c; }

}  // namespace

void BuildHobetaHeader(const std::string& fileName, int32_t dataLength, ScreenBytes& header) {
  if (dataLength < 0 || dataLength > kHobetaMaxDataLength)
    throw std::invalid_argument("BuildHobetaHeader: data length out of range");
  const std::string_view name = LastComponent(fileName);
  const size_t dot = name.rfind('.');
  const std::string_view base = dot == std::string_view::npos ? name : name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);

  std::array<uint8_t, kHobetaHeaderSize> bytes{};
  const std::vector<uint8_t> baseChars = HeaderCharacters(base);
  for (int i = 0; i < kNameFieldSize; ++i) bytes[size_t(i)] = size_t(i) < baseChars.size() ? baseChars[size_t(i)] : ' ';
  bytes[8] = extension.empty() ? 0 : UpperAscii(HeaderCharacters(extension).back());
  bytes[9] = kStartLow;
  bytes[10] = kStartHigh;
  bytes[11] = uint8_t(dataLength & 0xFF);
  bytes[12] = uint8_t(dataLength >> 8);
  bytes[13] = 0;
  bytes[14] = SectorCount(dataLength);
  const uint16_t checksum = Checksum(bytes.data());
  bytes[15] = uint8_t(checksum & 0xFF);
  bytes[16] = uint8_t(checksum >> 8);
  for (const uint8_t b : bytes) header.push_back(b);
}

bool IsHobetaHeaderFor(const uint8_t* header, int32_t dataLength) {
  if (dataLength < 0 || dataLength > kHobetaMaxDataLength) return false;
  return header[11] + 256 * header[12] == dataLength && header[14] == SectorCount(dataLength) &&
         header[15] + 256 * header[16] == Checksum(header);
}

bool IsHobetaName(const std::string& path) {
  const std::string_view name = LastComponent(path);
  const size_t dot = name.rfind('.');
  return dot != std::string_view::npos && dot + 1 < name.size() && name[dot + 1] == '$';
}

}  // namespace tavlin
