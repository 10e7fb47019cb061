#include "picture/picture_signature.h"

#include <string_view>

#include "picture/byte_reader.h"

namespace tavlin {

namespace {

// Bytes at an offset; a signature has one or two of them.
struct Mark {
  size_t offset = 0;
  std::string_view bytes;
};

struct Signature {
  Mark first, second;
  const char* extension;
};

using namespace std::string_view_literals;

constexpr Signature kSignatures[] = {
    {{0, "\x89PNG\r\n\x1a\n"sv}, {}, "png"},
    {{0, "\xFF\xD8\xFF"sv}, {}, "jpg"},
    {{0, "GIF87a"sv}, {}, "gif"},
    {{0, "GIF89a"sv}, {}, "gif"},
    {{0, "BM"sv}, {}, "bmp"},
    {{0, "II*\0"sv}, {}, "tif"},
    {{0, "MM\0*"sv}, {}, "tif"},
    {{0, "RIFF"sv}, {8, "WEBP"sv}, "webp"},
    {{0, "\0\0\1\0"sv}, {}, "ico"},
    {{0, "\1\0\0\0"sv}, {40, " EMF"sv}, "emf"},  // the header record and its signature
    {{0, "\xD7\xCD\xC6\x9A"sv}, {}, "wmf"},       // the placeable header's key
    {{0, "\x01\xDA"sv}, {}, "rgb"},                 // SGI, black/white or colour alike
    {{0, "\x19\x91"sv}, {}, "cel"},                 // Autodesk Animator
};

bool Matches(const ByteReader& head, const Mark& mark) {
  if (!head.has(mark.offset, mark.bytes.size())) return false;
  const auto bytes = head.bytes(mark.offset, mark.bytes.size());
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()) == mark.bytes;
}

// A metafile without the placeable header starts with its own: type 1 or 2,
// nine words long, version 1 or 3.
bool IsPlainMetafile(const ByteReader& head) {
  if (!head.has(0, 6)) return false;
  const uint16_t type = head.le16(0), words = head.le16(2), version = head.le16(4);
  return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

// Netpbm: 'P', the kind's digit and white space. Graymaps (P2, P5) are .pgm,
// the rest .ppm, so the reader names the kinds it does not read.
std::string NetpbmExtension(const ByteReader& head) {
  if (!head.has(0, 3) || head.u8(0) != 'P') return "";
  const char kind = char(head.u8(1)), space = char(head.u8(2));
  if (kind < '1' || kind > '7' || !(space == ' ' || space == '\t' || space == '\n' || space == '\r')) return "";
  return kind == '2' || kind == '5' ? "pgm" : "ppm";
}

}  // namespace

std::string ExtensionFromSignature(std::span<const uint8_t> head) {
  const ByteReader reader(head);
  for (const Signature& s : kSignatures)
    if (Matches(reader, s.first) && Matches(reader, s.second)) return s.extension;
  if (IsPlainMetafile(reader)) return "wmf";
  return NetpbmExtension(reader);
}

}  // namespace tavlin
