#include "picture/resample.h"

#include <array>
#include <stdexcept>
#include <string>

namespace tavlin {

namespace {

// The per-row part of the interpolation: the two source rows and the two
// vertical weights, which add up to 65537.
struct RowWeights {
  const uint8_t* row0;
  const uint8_t* row1;
  uint32_t wy0, wy1;
};

// The four weights of one destination column within a row.
struct Weights {
  uint32_t x0, fx, w00, w01, w10, w11;
};

Weights ColumnWeights(const RowWeights& r, uint32_t sx) {
  Weights w;
  w.x0 = sx >> 16;
  w.fx = sx & 0xFFFF;
  w.w01 = (r.wy0 * w.fx) >> 16;
  w.w00 = r.wy0 - w.w01;
  w.w11 = (r.wy1 * w.fx) >> 16;
  w.w10 = r.wy1 - w.w11;
  return w;
}

// Interpolates the byte at `offset` of the pixels at x0 and x0 + 1 (stride
// `bytes`). With fx = 0 the right-hand weights are 0 and that column is not read.
inline uint8_t Blend(const RowWeights& r, const Weights& w, size_t at, size_t bytes) {
  uint32_t sum = r.row0[at] * w.w00 + r.row1[at] * w.w10;
  if (w.fx) sum += r.row0[at + bytes] * w.w01 + r.row1[at + bytes] * w.w11;
  return uint8_t(sum >> 16);
}

// 24 and 32 bits: blue, green and red each on their own; other bytes untouched.
template <size_t Bytes>
void ResampleRowBytes(const RowWeights& r, uint8_t* out, int32_t width, uint32_t sx, uint32_t xstep) {
  for (int32_t c = 0; c < width; ++c, sx += xstep, out += Bytes) {
    const Weights w = ColumnWeights(r, sx);
    const size_t at = size_t(w.x0) * Bytes;
    out[0] = Blend(r, w, at, Bytes);
    out[1] = Blend(r, w, at + 1, Bytes);
    out[2] = Blend(r, w, at + 2, Bytes);
  }
}

// 16 bits: a word's 5-bit channels moved to the top of a byte (31 gives 248),
// and an interpolated byte put back into its 5-bit place.
struct Tables16 {
  std::array<std::array<uint8_t, 65536>, 3> split;  // blue, green, red
  std::array<std::array<uint16_t, 256>, 3> join;
  Tables16() {
    for (uint32_t word = 0; word < 65536; ++word)
      for (int k = 0; k < 3; ++k) split[k][word] = uint8_t(((word >> (5 * k)) & 31) << 3);
    for (uint32_t v = 0; v < 256; ++v)
      for (int k = 0; k < 3; ++k) join[k][v] = uint16_t((v >> 3) << (5 * k));
  }
};

const Tables16& SixteenBitTables() {
  static const Tables16 tables;
  return tables;
}

inline uint16_t Word(const uint8_t* row, size_t x) { return uint16_t(row[2 * x] | row[2 * x + 1] << 8); }

void ResampleRow16(const RowWeights& r, uint8_t* out, int32_t width, uint32_t sx, uint32_t xstep) {
  const Tables16& t = SixteenBitTables();
  for (int32_t c = 0; c < width; ++c, sx += xstep, out += 2) {
    const Weights w = ColumnWeights(r, sx);
    const uint16_t p00 = Word(r.row0, w.x0), p10 = Word(r.row1, w.x0);
    const uint16_t p01 = w.fx ? Word(r.row0, w.x0 + 1) : 0, p11 = w.fx ? Word(r.row1, w.x0 + 1) : 0;
    uint16_t word = 0;
    for (int k = 0; k < 3; ++k) {
      const auto& s = t.split[k];
      const uint32_t sum = s[p00] * w.w00 + s[p01] * w.w01 + s[p10] * w.w10 + s[p11] * w.w11;
      word |= t.join[k][sum >> 16];
    }
    out[0] = uint8_t(word);
    out[1] = uint8_t(word >> 8);
  }
}

}  // namespace

void ResampleBandInto(const PixelBuffer& source, PixelBuffer& destination, int32_t fullWidth, int32_t fullHeight,
                      int32_t firstColumn, int32_t firstRow) {
  const int depth = destination.depth();
  if (source.depth() != depth) throw std::invalid_argument("ResampleInto: the buffers' depths differ");
  if (depth != 16 && depth != 24 && depth != 32)
    throw std::invalid_argument("ResampleInto: unsupported depth " + std::to_string(depth));
  const int32_t sw = source.width(), sh = source.height(), dw = destination.width();
  if (firstRow < 0 || int64_t(firstRow) + destination.height() > fullHeight)
    throw std::invalid_argument("ResampleInto: rows outside the destination");
  if (firstColumn < 0 || int64_t(firstColumn) + dw > fullWidth)
    throw std::invalid_argument("ResampleInto: columns outside the destination");
  if (sw <= 0 || sh <= 0 || dw <= 0) return;
  const int32_t xstep = ((sw - 1) * 65536) / fullWidth;
  const int32_t ystep = ((sh - 1) * 65536) / fullHeight;
  const uint32_t sx = uint32_t(firstColumn) * uint32_t(xstep);

  uint32_t sy = uint32_t(firstRow) * uint32_t(ystep);
  for (int32_t r = 0; r < destination.height(); ++r, sy += uint32_t(ystep)) {
    const int32_t y0 = int32_t(sy >> 16);
    const int32_t y1 = y0 < sh - 1 ? y0 + 1 : y0;
    const uint32_t fy = sy & 0xFFFF;
    const RowWeights weights{source.rowBits(y0), source.rowBits(y1), 65536 - fy, fy + 1};
    uint8_t* out = destination.rowBits(r);
    if (depth == 16)
      ResampleRow16(weights, out, dw, sx, uint32_t(xstep));
    else if (depth == 24)
      ResampleRowBytes<3>(weights, out, dw, sx, uint32_t(xstep));
    else
      ResampleRowBytes<4>(weights, out, dw, sx, uint32_t(xstep));
  }
}

void ResampleRowsInto(const PixelBuffer& source, PixelBuffer& destination, int32_t fullHeight, int32_t firstRow) {
  ResampleBandInto(source, destination, destination.width(), fullHeight, 0, firstRow);
}

void ResampleInto(const PixelBuffer& source, PixelBuffer& destination) {
  ResampleRowsInto(source, destination, destination.height(), 0);
}

}  // namespace tavlin
