#include "picture/bmp_reader.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "picture/byte_reader.h"
#include "picture/picture_size.h"
#include "picture/rgba_picture.h"
#include "base/error.h"

namespace tavlin {

namespace {

constexpr size_t kFileHeaderSize = 14;
enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// One channel of a bit-field pixel: its mask, where it starts and how wide it is.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  explicit Channel(uint32_t m = 0) : mask(m) {
    if (!m) return;
    shift = std::countr_zero(m);
    max = m >> shift;
    if ((max & (max + 1)) != 0) throw Error("a bit field mask is not one run of bits");
  }
  // The channel's value scaled to 0..255.
  uint8_t get(uint32_t pixel) const {
    if (!mask) return 0;
    return uint8_t((uint64_t((pixel & mask) >> shift) * 255 + max / 2) / max);
  }
};

struct Layout {
  int width = 0, height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  uint32_t compression = kRgb;
  Channel red, green, blue, alpha;
  std::vector<uint32_t> palette;
};

Layout ReadLayout(const ByteReader& file) {
  if (!file.has(0, kFileHeaderSize) || file.u8(0) != 'B' || file.u8(1) != 'M')
    throw Error("it is not a Windows bitmap file");
  const uint32_t infoSize = file.le32(14);
  Layout l;
  int64_t width, height;
  size_t paletteEntryBytes = 4;
  if (infoSize == 12) {  // OS/2 1.x core header
    width = file.le16(18);
    height = file.le16(20);
    l.bitsPerPixel = file.le16(24);
    paletteEntryBytes = 3;
  } else if (infoSize >= 40) {
    width = int32_t(file.le32(18));
    height = int32_t(file.le32(22));
    l.bitsPerPixel = file.le16(28);
    l.compression = file.le32(30);
  } else {
    throw Error("unknown bitmap header size " + std::to_string(infoSize));
  }
  l.topDown = height < 0;
  if (l.topDown) height = -height;
  CheckPictureSize(width, height);
  l.width = int(width);
  l.height = int(height);

  const int bpp = l.bitsPerPixel;
  const bool bppFits = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
  if (!bppFits) throw Error("unsupported bitmap of " + std::to_string(bpp) + " bits a pixel");
  switch (l.compression) {
    case kRgb:
      break;
    case kRle8:
      if (bpp != 8) throw Error("RLE8 compression in a bitmap of " + std::to_string(bpp) + " bits a pixel");
      break;
    case kRle4:
      if (bpp != 4) throw Error("RLE4 compression in a bitmap of " + std::to_string(bpp) + " bits a pixel");
      break;
    case kBitFields:
    case kAlphaBitFields:
      if (bpp != 16 && bpp != 32) throw Error("bit fields in a bitmap of " + std::to_string(bpp) + " bits a pixel");
      break;
    default:
      throw Error("unsupported bitmap compression " + std::to_string(l.compression));
  }
  if (l.topDown && (l.compression == kRle8 || l.compression == kRle4))
    throw Error("a compressed bitmap cannot be stored top-down");

  // Masks follow a 40-byte header, or are part of the larger headers.
  size_t paletteAt = kFileHeaderSize + infoSize;
  if (l.compression == kBitFields || l.compression == kAlphaBitFields) {
    l.red = Channel(file.le32(54));
    l.green = Channel(file.le32(58));
    l.blue = Channel(file.le32(62));
    const bool hasAlphaMask = infoSize >= 56 || l.compression == kAlphaBitFields;
    if (hasAlphaMask) l.alpha = Channel(file.le32(66));
    if (infoSize == 40) paletteAt += l.compression == kAlphaBitFields ? 16 : 12;
  } else if (bpp == 16) {
    l.red = Channel(0x7C00);
    l.green = Channel(0x03E0);
    l.blue = Channel(0x001F);
  }

  if (bpp <= 8) {
    const uint32_t used = infoSize >= 40 ? file.le32(46) : 0;
    const size_t count = used == 0 || used > (1u << bpp) ? size_t(1) << bpp : used;
    const auto entries = file.bytes(paletteAt, count * paletteEntryBytes);
    // Indexes past the palette show black, as they do on Windows.
    l.palette.assign(size_t(1) << bpp, Rgba(0, 0, 0));
    for (size_t i = 0; i < count; ++i) {
      const auto e = entries.subspan(i * paletteEntryBytes);
      l.palette[i] = Rgba(e[2], e[1], e[0]);
    }
  }
  return l;
}

uint32_t Index(std::span<const uint8_t> row, int x, int bpp) {
  const size_t bit = size_t(x) * size_t(bpp);
  return (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
}

void ReadRows(const ByteReader& file, size_t at, const Layout& l, RgbaPicture& picture) {
  const int bpp = l.bitsPerPixel;
  const size_t stride = (size_t(l.width) * size_t(bpp) + 31) / 32 * 4;
  file.need(at, stride * size_t(l.height));
  const bool fields = bpp == 16 || l.compression == kBitFields || l.compression == kAlphaBitFields;
  for (int r = 0; r < l.height; ++r) {
    const auto row = file.bytes(at + size_t(r) * stride, stride);
    const int y = l.topDown ? r : l.height - 1 - r;
    for (int x = 0; x < l.width; ++x) {
      uint32_t& out = picture.at(x, y);
      if (bpp <= 8) {
        out = l.palette[Index(row, x, bpp)];
      } else if (fields) {
        const size_t b = size_t(x) * size_t(bpp / 8);
        const uint32_t p = bpp == 16
                               ? uint32_t(row[b] | row[b + 1] << 8)
                               : uint32_t(row[b] | row[b + 1] << 8 | row[b + 2] << 16 | uint32_t(row[b + 3]) << 24);
        out = Rgba(l.red.get(p), l.green.get(p), l.blue.get(p), l.alpha.mask ? l.alpha.get(p) : 255);
      } else {  // 24 bits, or 32 bits whose fourth byte is unused
        const auto p = row.subspan(size_t(x) * size_t(bpp / 8));
        out = Rgba(p[2], p[1], p[0]);
      }
    }
  }
}

// RLE8 and RLE4: runs of one index (two alternating ones for RLE4), absolute
// stretches padded to a word, and escapes for end of line, end of picture and
// a jump. Pixels the data leaves out stay transparent.
void ReadRle(const ByteReader& file, size_t at, const Layout& l, RgbaPicture& picture) {
  const bool four = l.compression == kRle4;
  int x = 0, row = 0;  // row counted from the bottom
  // Pixels past the right edge are dropped.
  auto put = [&](uint32_t index) {
    if (x < l.width && row < l.height) picture.at(x, l.height - 1 - row) = l.palette[index];
    x = std::min(x + 1, l.width);
  };
  while (row < l.height) {
    const uint8_t count = file.u8(at), value = file.u8(at + 1);
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(four ? (i % 2 ? value & 15 : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of picture
      return;
    } else if (value == 2) {  // jump right and up
      x = std::min(x + file.u8(at), l.width);
      row += file.u8(at + 1);
      at += 2;
    } else {  // absolute: `value` pixels follow
      const size_t bytes = four ? (value + 1u) / 2 : value;
      const auto data = file.bytes(at, bytes);
      for (int i = 0; i < value; ++i) put(four ? (i % 2 ? data[i / 2] & 15 : data[i / 2] >> 4) : data[i]);
      at += (bytes + 1) / 2 * 2;
    }
  }
}

}  // namespace

Bitmap ReadBmp(std::span<const uint8_t> bytes) {
  const ByteReader file(bytes);
  const Layout l = ReadLayout(file);
  const size_t dataAt = file.le32(10);
  const bool rle = l.compression == kRle8 || l.compression == kRle4;
  // The pixel data must be there before the picture is made; an RLE pair
  // gives at most 255 pixels.
  if (rle)
    file.need(dataAt, size_t(l.width) * size_t(l.height) / 255 * 2);
  else
    file.need(dataAt, (size_t(l.width) * size_t(l.bitsPerPixel) + 31) / 32 * 4 * size_t(l.height));
  RgbaPicture picture(l.width, l.height, rle ? Rgba(255, 255, 255, 0) : Rgba(0, 0, 0));
  if (rle)
    ReadRle(file, dataAt, l, picture);
  else
    ReadRows(file, dataAt, l, picture);
  return DrawOnWhite(picture);
}

}  // namespace tavlin
