#include "picture/qt/wmf_reader.h"

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <initializer_list>

#include "picture/qt/svg_raster.h"
#include "picture/wmf_header.h"
#include "screen/error.h"

namespace tavlin {
namespace {

constexpr uint16_t kSetMapMode = 0x0103;
constexpr uint16_t kAnisotropic = 8;
constexpr uint16_t kSetWindowOrg = 0x020B;
constexpr uint16_t kSetWindowExt = 0x020C;
constexpr uint16_t kSetViewportOrg = 0x020D;
constexpr uint16_t kSetViewportExt = 0x020E;
constexpr size_t kHeaderSize = 18;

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

// The plain metafile the library plays: the file's header and records, led by records
// that map the picture's window onto the bitmap, as Windows does when it draws a
// placeable metafile into a rectangle. The file's own window records then replace that
// window as they would on Windows.
std::vector<uint8_t> Prepare(const std::vector<uint8_t>& bytes, const WmfLayout& layout) {
  std::vector<uint8_t> out(bytes.begin() + ptrdiff_t(layout.headerAt),
                           bytes.begin() + ptrdiff_t(layout.headerAt + kHeaderSize));
  PutRecord(out, kSetMapMode, {kAnisotropic});
  PutRecord(out, kSetWindowOrg, {layout.windowTop, layout.windowLeft});
  PutRecord(out, kSetWindowExt, {layout.windowHeight, layout.windowWidth});
  PutRecord(out, kSetViewportOrg, {0, 0});
  PutRecord(out, kSetViewportExt, {layout.size.height, layout.size.width});
  out.insert(out.end(), bytes.begin() + ptrdiff_t(layout.headerAt + kHeaderSize),
             bytes.begin() + ptrdiff_t(layout.end));
  const uint32_t words = uint32_t(out.size() / 2), largest = std::max<uint32_t>(layout.largestRecord, 5);
  for (int i = 0; i < 4; ++i) {
    out[6 + i] = uint8_t(words >> (8 * i));
    out[12 + i] = uint8_t(largest >> (8 * i));
  }
  return out;
}

struct Api {
  wmfAPI* api = nullptr;
  ~Api() {
    if (api) wmf_api_destroy(api);
  }
};

// Plays the metafile into SVG whose user units are the bitmap's pixels.
std::string PlayToSvg(std::vector<uint8_t>& metafile, const WmfLayout& layout, const std::string& what) {
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  Api api;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api.api, flags, &options) != wmf_E_None)
    throw Error(what + ": the metafile library cannot start");
  wmf_svg_t* device = WMF_SVG_GetData(api.api);
  device->out = wmf_stream_create(api.api, nullptr);
  device->flags |= WMF_SVG_INLINE_IMAGES;  // never write image files beside it
  device->width = unsigned(layout.size.width);
  device->height = unsigned(layout.size.height);
  device->bbox.TL = {0, 0};
  device->bbox.BR = {float(layout.size.width), float(layout.size.height)};

  wmfD_Rect scanned;
  if (wmf_mem_open(api.api, metafile.data(), long(metafile.size())) != wmf_E_None ||
      wmf_scan(api.api, 0, &scanned) != wmf_E_None || wmf_play(api.api, 0, &scanned) != wmf_E_None)
    throw Error(what + ": the metafile is corrupt");
  char* text = nullptr;
  unsigned long length = 0;
  wmf_stream_destroy(api.api, device->out, &text, &length);
  if (!text) throw Error(what + ": the metafile library gave no drawing");
  return std::string(text, length);  // the library frees its buffer with the API
}

}  // namespace

Bitmap RenderWmf(const std::vector<uint8_t>& bytes, const std::string& path) {
  const WmfLayout layout = ReadWmfLayout(bytes, path);
  const std::string what = "Cannot read metafile " + path;
  std::vector<uint8_t> metafile = Prepare(bytes, layout);
  const std::string svg = PlayToSvg(metafile, layout, what);
  const SvgArea area{0, 0, double(layout.size.width), double(layout.size.height)};
  return RenderSvg(svg, area, layout.size.width, layout.size.height, what);
}

}  // namespace tavlin
