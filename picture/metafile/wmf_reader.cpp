#include "picture/metafile/wmf_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <span>
#include <vector>

#include "picture/metafile/bounded_render.h"
#include "picture/wmf_header.h"
#include "picture/wmf_records.h"

namespace tavlin {
namespace {

using namespace wmf;

constexpr uint16_t kAnisotropic = 8;
// The fixed mapping modes make a logical unit at most this many pixels.
constexpr double kFixedModeScale = 4;
// Glyphs are drawn as bitmaps: a font taller than this costs seconds a character.
constexpr double kMaxFontPixels = 4096;
constexpr int kEllipsePoints = 72;

uint16_t Get16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void PutRecord(std::vector<uint8_t>& out, uint16_t function, std::initializer_list<int> params) {
  const uint32_t words = 3 + uint32_t(params.size());
  Put16(out, uint16_t(words));
  Put16(out, uint16_t(words >> 16));
  Put16(out, function);
  for (int p : params) Put16(out, uint16_t(p));
}

// The library's raster device fills an ellipse as a chord from 0 to 360 degrees, which
// covers nothing; a polygon through points of the ellipse fills and outlines it.
void PutEllipseAsPolygon(std::vector<uint8_t>& out, int left, int top, int right, int bottom) {
  const uint32_t words = 3 + 1 + 2 * kEllipsePoints;
  Put16(out, uint16_t(words));
  Put16(out, uint16_t(words >> 16));
  Put16(out, kPolygon);
  Put16(out, kEllipsePoints);
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0, rx = (right - left) / 2.0,
               ry = (bottom - top) / 2.0;
  for (int i = 0; i < kEllipsePoints; ++i) {
    const double a = 2 * std::numbers::pi * i / kEllipsePoints;
    Put16(out, uint16_t(int16_t(std::lround(std::clamp(cx + rx * std::cos(a), -32768.0, 32767.0)))));
    Put16(out, uint16_t(int16_t(std::lround(std::clamp(cy + ry * std::sin(a), -32768.0, 32767.0)))));
  }
}

// The most bitmap pixels one logical unit spans anywhere in the file, following the
// window and viewport extents the records set and scale from the mapping we lead with.
double LargestScale(std::span<const uint8_t> bytes, const WmfLayout& layout) {
  double window[2] = {double(layout.windowWidth), double(layout.windowHeight)};
  double viewport[2] = {double(layout.size.width), double(layout.size.height)};
  double largest = kFixedModeScale;
  const auto note = [&] {
    for (int i = 0; i < 2; ++i)
      if (window[i] != 0) largest = std::max(largest, std::abs(viewport[i] / window[i]));
  };
  note();
  // ReadWmfLayout has checked the chain: every record lies inside the bytes.
  for (size_t at = layout.headerAt + kWmfHeaderSize; at < layout.end;) {
    const size_t size = 2 * (size_t(Get16(bytes, at)) | size_t(Get16(bytes, at + 2)) << 16);
    const uint16_t function = Get16(bytes, at + 4);
    const auto param = [&](int i) { return double(int16_t(Get16(bytes, at + 6 + 2 * size_t(i)))); };
    if ((function == kSetWindowExt || function == kSetViewportExt) && size >= 10) {
      double* ext = function == kSetWindowExt ? window : viewport;
      ext[1] = param(0);  // stored y first
      ext[0] = param(1);
    } else if ((function == kScaleWindowExt || function == kScaleViewportExt) && size >= 14) {
      double* ext = function == kScaleWindowExt ? window : viewport;
      if (param(0) != 0 && param(2) != 0) {  // stored y denominator, y numerator, x ...
        ext[1] = ext[1] * param(1) / param(0);
        ext[0] = ext[0] * param(3) / param(2);
      }
    }
    note();
    at += size;
  }
  return largest;
}

// `record` is a font record, copied. The library crashes on some fonts far wider than
// high, so every font keeps the proportions of its face (width 0), as most files ask
// anyway. A font that could be drawn taller than kMaxFontPixels is made that tall.
void LimitFont(uint8_t* record, double largestScale) {
  const int limit = int(std::clamp(kMaxFontPixels / largestScale, 1.0, 32767.0));
  const int height = int16_t(record[6] | record[7] << 8);
  if (std::abs(height) > limit) {
    const auto held = uint16_t(int16_t(height < 0 ? -limit : limit));
    record[6] = uint8_t(held);
    record[7] = uint8_t(held >> 8);
  }
  record[8] = 0;
  record[9] = 0;
}

// The plain metafile the library plays: the file's header and records, led by records
// that map the picture's window onto the bitmap, as Windows does when it draws a
// placeable metafile into a rectangle. The file's own window records then replace that
// window as they would on Windows.
std::vector<uint8_t> Prepare(std::span<const uint8_t> bytes, const WmfLayout& layout) {
  std::vector<uint8_t> out(bytes.begin() + ptrdiff_t(layout.headerAt),
                           bytes.begin() + ptrdiff_t(layout.headerAt + kWmfHeaderSize));
  PutRecord(out, kSetMapMode, {kAnisotropic});
  PutRecord(out, kSetWindowOrg, {layout.windowTop, layout.windowLeft});
  PutRecord(out, kSetWindowExt, {layout.windowHeight, layout.windowWidth});
  PutRecord(out, kSetViewportOrg, {0, 0});
  PutRecord(out, kSetViewportExt, {layout.size.height, layout.size.width});
  const double largestScale = LargestScale(bytes, layout);
  for (size_t at = layout.headerAt + kWmfHeaderSize; at < layout.end;) {
    const size_t size = 2 * (size_t(Get16(bytes, at)) | size_t(Get16(bytes, at + 2)) << 16);
    const uint16_t function = Get16(bytes, at + 4);
    if (function == kEllipse && size >= 14) {
      const auto param = [&](int i) { return int(int16_t(Get16(bytes, at + 6 + 2 * size_t(i)))); };
      PutEllipseAsPolygon(out, param(3), param(2), param(1), param(0));  // stored bottom, right, top, left
    } else {
      out.insert(out.end(), bytes.begin() + ptrdiff_t(at), bytes.begin() + ptrdiff_t(at + size));
      if (function == kCreateFontIndirect && size >= 10) LimitFont(out.data() + out.size() - size, largestScale);
    }
    at += size;
  }
  const uint32_t words = uint32_t(out.size() / 2);
  const uint32_t largest = std::max<uint32_t>(layout.largestRecord, 4 + 2 * kEllipsePoints);
  for (int i = 0; i < 4; ++i) {
    out[6 + i] = uint8_t(words >> (8 * i));
    out[12 + i] = uint8_t(largest >> (8 * i));
  }
  return out;
}

}  // namespace

Bitmap RenderWmf(std::span<const uint8_t> bytes, DecodeNotes& notes) {
  const WmfLayout layout = ReadWmfLayout(bytes);
  const RenderRequest request{RenderKind::kWmf, layout.size.width, layout.size.height, {}, 1, Prepare(bytes, layout)};
  return RenderWithinBudget(request, notes.libraryMessages);
}

}  // namespace tavlin
