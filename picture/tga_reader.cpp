#include "picture/tga_reader.h"

#include <string>
#include <vector>

#include "picture/byte_reader.h"
#include "picture/picture_size.h"
#include "picture/rgba_picture.h"
#include "base/error.h"

namespace tavlin {

namespace {

constexpr size_t kHeaderSize = 18;

enum class Kind { ColourMapped, TrueColour, Grey };

struct Header {
  Kind kind;
  bool rle;
  int width, height;
  int bitsPerPixel;
  int alphaBits;
  bool topDown, rightToLeft;
};

Header ReadHeader(const ByteReader& file) {
  if (!file.has(0, kHeaderSize)) throw Error("the file is too short for a Targa header");
  Header h;
  const uint8_t type = file.u8(2);
  switch (type & ~8) {
    case 1:
      h.kind = Kind::ColourMapped;
      break;
    case 2:
      h.kind = Kind::TrueColour;
      break;
    case 3:
      h.kind = Kind::Grey;
      break;
    default:
      throw Error("unsupported Targa image type " + std::to_string(type));
  }
  h.rle = type & 8;
  h.width = file.le16(12);
  h.height = file.le16(14);
  h.bitsPerPixel = file.u8(16);
  const uint8_t descriptor = file.u8(17);
  h.alphaBits = descriptor & 15;
  h.rightToLeft = descriptor & 0x10;
  h.topDown = descriptor & 0x20;
  const int bpp = h.bitsPerPixel;
  const bool fits = h.kind == Kind::ColourMapped ? bpp == 8 || bpp == 16
                    : h.kind == Kind::Grey       ? bpp == 8 || bpp == 16
                                                 : bpp == 15 || bpp == 16 || bpp == 24 || bpp == 32;
  if (!fits) throw Error("unsupported Targa pixel size of " + std::to_string(bpp) + " bits");
  if (h.kind == Kind::ColourMapped && file.u8(1) != 1) throw Error("the Targa file has no colour map");
  CheckPictureSize(h.width, h.height);
  return h;
}

// True colour values and colour-map entries of 15/16, 24 or 32 bits, stored
// blue first. The top bit of a 16-bit value is an attribute bit that
// writers set at random, so it is not taken as alpha.
uint32_t DecodeColour(std::span<const uint8_t> p, int bits, bool alpha) {
  switch (bits) {
    case 15:
    case 16: {
      const unsigned w = p[0] | p[1] << 8;
      auto widen = [](unsigned v) { return uint8_t((v * 255 + 15) / 31); };
      return Rgba(widen((w >> 10) & 31), widen((w >> 5) & 31), widen(w & 31));
    }
    case 24:
      return Rgba(p[2], p[1], p[0]);
    default:
      return Rgba(p[2], p[1], p[0], alpha ? p[3] : 255);
  }
}

std::vector<uint32_t> ReadColourMap(const ByteReader& file, size_t at, const Header& h) {
  const size_t first = file.le16(3), length = file.le16(5);
  const int bits = file.u8(7);
  if (bits != 15 && bits != 16 && bits != 24 && bits != 32)
    throw Error("unsupported Targa colour map entry size of " + std::to_string(bits) + " bits");
  const size_t bytes = size_t(bits + 7) / 8;
  const auto entries = file.bytes(at, length * bytes);
  std::vector<uint32_t> map(first + length, Rgba(0, 0, 0));
  for (size_t i = 0; i < length; ++i)
    map[first + i] = DecodeColour(entries.subspan(i * bytes, bytes), bits, h.alphaBits > 0);
  return map;
}

}  // namespace

Bitmap ReadTga(std::span<const uint8_t> bytes) {
  const ByteReader file(bytes);
  const Header h = ReadHeader(file);
  size_t at = kHeaderSize + file.u8(0);  // after the image ID
  std::vector<uint32_t> map;
  if (file.u8(1) == 1) {
    const size_t mapBytes = size_t(file.le16(5)) * size_t((file.u8(7) + 7) / 8);
    if (h.kind == Kind::ColourMapped) map = ReadColourMap(file, at, h);
    at += mapBytes;
  }

  const size_t pixelBytes = size_t(h.bitsPerPixel + 7) / 8;
  const size_t count = size_t(h.width) * size_t(h.height);
  // Checked before the picture is made: a packet holds at most 128 pixels.
  if (h.rle)
    file.need(at, (count + 127) / 128 * (1 + pixelBytes));
  else
    file.need(at, count * pixelBytes);

  auto decode = [&](std::span<const uint8_t> p) -> uint32_t {
    switch (h.kind) {
      case Kind::TrueColour:
        return DecodeColour(p, h.bitsPerPixel, h.alphaBits > 0);
      case Kind::Grey:
        return Rgba(p[0], p[0], p[0], pixelBytes == 2 && h.alphaBits > 0 ? p[1] : 255);
      case Kind::ColourMapped:
        break;
    }
    const size_t index = pixelBytes == 2 ? size_t(p[0] | p[1] << 8) : p[0];
    if (index >= map.size()) throw Error("a pixel's colour index lies outside the colour map");
    return map[index];
  };

  RgbaPicture picture(h.width, h.height, Rgba(0, 0, 0));
  // Pixels in stored order: i-th stored pixel to its place on screen.
  auto put = [&](size_t i, uint32_t colour) {
    const int row = int(i / size_t(h.width)), column = int(i % size_t(h.width));
    picture.at(h.rightToLeft ? h.width - 1 - column : column, h.topDown ? row : h.height - 1 - row) = colour;
  };

  if (!h.rle) {
    for (size_t i = 0; i < count; ++i, at += pixelBytes) put(i, decode(file.bytes(at, pixelBytes)));
  } else {
    // Packets: a count byte, its top bit set for a repeated pixel; packets may run across rows.
    size_t i = 0;
    while (i < count) {
      const uint8_t packet = file.u8(at++);
      const size_t n = (packet & 0x7F) + 1u;
      if (n > count - i) throw Error("a Targa run goes past the last pixel");
      if (packet & 0x80) {
        const uint32_t colour = decode(file.bytes(at, pixelBytes));
        at += pixelBytes;
        for (size_t k = 0; k < n; ++k) put(i++, colour);
      } else {
        for (size_t k = 0; k < n; ++k, at += pixelBytes) put(i++, decode(file.bytes(at, pixelBytes)));
      }
    }
  }
  return DrawOnWhite(picture);
}

}  // namespace tavlin
