#include "picture/sgi_reader.h"

#include <string>
#include <vector>

#include "picture/byte_reader.h"
#include "picture/picture_size.h"
#include "picture/rgba_picture.h"
#include "base/error.h"

namespace tavlin {

namespace {

constexpr uint16_t kMagic = 474;
constexpr size_t kHeaderSize = 512;

struct Header {
  bool rle;
  int bytesPerValue;
  uint32_t width, height, channels;
};

Header ReadHeader(const ByteReader& file) {
  if (!file.has(0, kHeaderSize) || file.be16(0) != kMagic) throw Error("it is not an SGI image file");
  Header h;
  const uint8_t storage = file.u8(2);
  if (storage > 1) throw Error("unknown SGI storage type " + std::to_string(storage));
  h.rle = storage == 1;
  h.bytesPerValue = file.u8(3);
  if (h.bytesPerValue != 1 && h.bytesPerValue != 2)
    throw Error("unsupported SGI value size of " + std::to_string(h.bytesPerValue) + " bytes");
  const uint16_t dimension = file.be16(4);
  if (dimension < 1 || dimension > 3) throw Error("unsupported SGI dimension " + std::to_string(dimension));
  h.width = file.be16(6);
  h.height = dimension == 1 ? 1 : file.be16(8);
  h.channels = dimension < 3 ? 1 : file.be16(10);
  if (h.channels < 1 || h.channels > 4)
    throw Error("unsupported SGI channel count " + std::to_string(h.channels) + " (1 to 4 are read)");
  const uint32_t colourMap = file.be32(104);
  if (colourMap != 0) throw Error("unsupported SGI colour map type " + std::to_string(colourMap));
  CheckPictureSize(h.width, h.height);
  return h;
}

uint32_t Value(const ByteReader& file, size_t at, int bytes) { return bytes == 1 ? file.u8(at) : file.be16(at); }
// A 16-bit value keeps its high byte.
uint8_t ToByte(uint32_t v, int bytes) { return uint8_t(bytes == 1 ? v : v >> 8); }

void ReadVerbatimRow(const ByteReader& file, const Header& h, size_t channel, size_t y, uint8_t* out) {
  const int b = h.bytesPerValue;
  size_t at = kHeaderSize + (channel * h.height + y) * h.width * b;
  for (uint32_t x = 0; x < h.width; ++x, at += b) out[x] = ToByte(Value(file, at, b), b);
}

// One run-length encoded row: a count byte (or word) whose top bit says
// whether the values follow one by one or one value repeats; count 0 ends it.
void ReadRleRow(const ByteReader& file, const Header& h, size_t channel, size_t y, uint8_t* out) {
  const int b = h.bytesPerValue;
  size_t at = file.be32(kHeaderSize + 4 * (channel * h.height + y));
  uint32_t x = 0;
  while (x < h.width) {
    const uint32_t code = Value(file, at, b);
    at += b;
    const uint32_t count = code & 0x7F;
    if (count == 0) break;
    if (count > h.width - x) throw Error("an SGI run goes past the end of its row");
    if (code & 0x80) {
      file.need(at, size_t(count) * b);
      for (uint32_t i = 0; i < count; ++i, at += b) out[x++] = ToByte(Value(file, at, b), b);
    } else {
      const uint8_t v = ToByte(Value(file, at, b), b);
      at += b;
      for (uint32_t i = 0; i < count; ++i) out[x++] = v;
    }
  }
  if (x < h.width) throw Error("an SGI row ends before its last pixel");
}

}  // namespace

Bitmap ReadSgi(std::span<const uint8_t> bytes) {
  const ByteReader file(bytes);
  const Header h = ReadHeader(file);
  // Everything the rows are read from must be in the file before the picture is made.
  const size_t rows = size_t(h.height) * h.channels;
  if (h.rle)
    file.need(kHeaderSize, rows * 8);  // the tables of row starts and lengths
  else
    file.need(kHeaderSize, rows * h.width * h.bytesPerValue);
  const auto readRow = h.rle ? ReadRleRow : ReadVerbatimRow;

  const bool colour = h.channels >= 3;
  const bool alpha = h.channels == 2 || h.channels == 4;
  std::vector<std::vector<uint8_t>> row(h.channels, std::vector<uint8_t>(h.width));
  Bitmap picture(int(h.width), int(h.height));
  for (uint32_t y = 0; y < h.height; ++y) {
    for (size_t z = 0; z < h.channels; ++z) readRow(file, h, z, y, row[z].data());
    const int line = int(h.height - 1 - y);  // rows are stored from the bottom
    for (uint32_t x = 0; x < h.width; ++x) {
      const uint8_t r = row[0][x];
      const uint8_t g = colour ? row[1][x] : r, b = colour ? row[2][x] : r;
      const uint8_t a = alpha ? row[h.channels - 1][x] : 255;
      picture.setPixel(int(x), line, OverWhite(r, g, b, a));
    }
  }
  return picture;
}

}  // namespace tavlin
