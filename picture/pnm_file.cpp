#include "picture/pnm_file.h"

#include <string>

#include "picture/byte_reader.h"
#include "picture/picture_size.h"
#include "base/error.h"

namespace tavlin {

namespace {

constexpr int kMaxDigits = 18;  // any more could overflow an int64_t

bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The header's numbers, each after white space and comments (# to the end of the line).
class HeaderReader {
 public:
  explicit HeaderReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  int64_t number(const char* what) {
    skipSpaceAndComments();
    if (at_ == bytes_.size()) throw Error(std::string("the file is truncated before its ") + what);
    if (bytes_[at_] < '0' || bytes_[at_] > '9') throw Error(std::string("the header's ") + what + " is not a number");
    int64_t value = 0;
    for (int digits = 0; at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '9'; ++at_, ++digits) {
      if (digits == kMaxDigits) throw Error(std::string("the header's ") + what + " has too many digits");
      value = value * 10 + (bytes_[at_] - '0');
    }
    return value;
  }

  // The raster starts after the one white-space character that ends the header.
  size_t rasterStart() const {
    if (at_ == bytes_.size()) throw Error("the file is truncated after its header");
    if (!IsSpace(bytes_[at_])) throw Error("the header's maxval is not followed by white space");
    return at_ + 1;
  }

 private:
  void skipSpaceAndComments() {
    while (at_ < bytes_.size()) {
      if (IsSpace(bytes_[at_])) {
        ++at_;
      } else if (bytes_[at_] == '#') {
        while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
      } else {
        return;
      }
    }
  }

  std::span<const uint8_t> bytes_;
  size_t at_ = 2;  // past the magic number
};

}  // namespace

Bitmap ReadPnm(std::span<const uint8_t> bytes) {
  const ByteReader file(bytes);
  const uint8_t kind = file.has(0, 2) && file.u8(0) == 'P' ? file.u8(1) : 0;
  if (kind >= '1' && kind <= '4')
    throw Error(std::string("it is a P") + char(kind) +
                " Netpbm file (plain text or 1 bit a pixel); only binary P6 pixmaps and P5 graymaps are read");
  if (kind == '7') throw Error("it is a P7 Netpbm file (PAM); only binary P6 pixmaps and P5 graymaps are read");
  if (kind != '5' && kind != '6') throw Error("it is not a Netpbm picture (P6 pixmap or P5 graymap)");

  HeaderReader header(bytes);
  const int64_t width = header.number("width");
  const int64_t height = header.number("height");
  const int64_t maxval = header.number("maxval");
  if (maxval == 0 || maxval > 65535) throw Error("the maxval " + std::to_string(maxval) + " is invalid (1 to 65535)");
  if (maxval != 255)
    throw Error("unsupported maxval " + std::to_string(maxval) + "; only 255 (8 bits a channel) is read");
  CheckPictureSize(width, height);
  const size_t channels = kind == '6' ? 3 : 1;
  const auto raster = file.bytes(header.rasterStart(), size_t(width) * size_t(height) * channels);

  Bitmap picture{int(width), int(height)};
  size_t at = 0;
  for (int y = 0; y < int(height); ++y)
    for (int x = 0; x < int(width); ++x, at += channels)
      picture.setPixel(x, y,
                       channels == 3 ? ColorRef::fromRgb(raster[at], raster[at + 1], raster[at + 2])
                                     : ColorRef::fromRgb(raster[at], raster[at], raster[at]));
  return picture;
}

std::vector<uint8_t> EncodePpm(const Bitmap& bitmap) {
  const std::string header =
      "P6\n" + std::to_string(bitmap.width()) + " " + std::to_string(bitmap.height()) + "\n255\n";
  std::vector<uint8_t> bytes(header.begin(), header.end());
  bytes.reserve(header.size() + size_t(bitmap.width()) * size_t(bitmap.height()) * 3);
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) {
      const ColorRef c = bitmap.pixel(x, y);
      bytes.insert(bytes.end(), {c.red(), c.green(), c.blue()});
    }
  return bytes;
}

}  // namespace tavlin
