#include "picture/picture_header.h"

#include <cstdlib>

#include "picture/byte_reader.h"
#include "picture/emf_header.h"
#include "picture/gif_layout.h"
#include "picture/icon_directory.h"
#include "picture/jpeg_layout.h"
#include "picture/wmf_header.h"
#include "base/no_case.h"

namespace tavlin {
namespace {

PictureDimensions Bmp(const ByteReader& f) {
  if (f.le32(14) == 12) return {f.le16(18), f.le16(20)};  // OS/2 core header
  return {int32_t(f.le32(18)), std::abs(int64_t(int32_t(f.le32(22))))};
}

PictureDimensions Webp(const ByteReader& f) {
  const uint32_t chunk = f.be32(12);
  if (chunk == 0x56503858)  // "VP8X": 24-bit sides less one
    return {int64_t(f.le32(24) & 0xFFFFFF) + 1, int64_t(f.le32(26) >> 8) + 1};
  if (chunk == 0x5650384C) {  // "VP8L": 14-bit sides less one after the signature byte
    const uint32_t bits = f.le32(21);
    return {int64_t(bits & 0x3FFF) + 1, int64_t((bits >> 14) & 0x3FFF) + 1};
  }
  if (chunk == 0x56503820) return {f.le16(26) & 0x3FFF, f.le16(28) & 0x3FFF};  // "VP8 "
  throw Error("not a known WebP chunk");
}

PictureDimensions Read(const ByteReader& f, std::span<const uint8_t> head, const std::string& e) {
  if (e == "png") return {f.be32(16), f.be32(20)};
  if (e == "gif") return {f.le16(6), f.le16(8)};
  if (e == "jpg" || e == "jpeg") {
    const JpegLayout layout = ReadJpegLayout(head);
    return {layout.width, layout.height};
  }
  if (e == "ico") {
    const IconEntry entry = ChooseIcon(head).entry;
    return {entry.width, entry.height};
  }
  if (e == "wmf") {
    const MetafileSize size = ReadWmfLayout(head).size;  // whole in the head only when the file is small
    return {size.width, size.height};
  }
  if (e == "emf") {
    const MetafileSize size = ReadEmfLayout(head).size;
    return {size.width, size.height};
  }
  if (e == "bmp") return Bmp(f);
  if (e == "webp") return Webp(f);
  if (e == "bw" || e == "rgb") return {f.be16(6), f.be16(8)};
  if (e == "cel" || e == "pic") return {f.le16(2), f.le16(4)};
  if (e == "tga" || e == "vst" || e == "icb" || e == "vda" || e == "win") return {f.le16(12), f.le16(14)};
  throw Error("the size is not in the header");
}

}  // namespace

std::optional<PictureDimensions> PictureSizeFromHeader(std::span<const uint8_t> head, const std::string& extension) {
  try {
    const PictureDimensions size = Read(ByteReader(head), head, LowerCase(extension));
    if (size.width > 0 && size.height > 0) return size;
  } catch (const Error&) {
  }
  return std::nullopt;
}

std::string NotEnoughMemory(const std::string& name, const std::optional<PictureDimensions>& size) {
  std::string message = "not enough memory for " + name;
  if (size) message += " (" + std::to_string(size->width) + " x " + std::to_string(size->height) + ")";
  return message;
}

}  // namespace tavlin
