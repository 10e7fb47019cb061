#include "picture/metafile/drawing/wmf_player.h"

// cairo before libwmf: libwmf's type macros (U8, U16) may clash with headers read after them.
#include <cairo.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <cstring>

#include "base/error.h"

namespace tavlin {
namespace {

struct Api {
  wmfAPI* api = nullptr;
  ~Api() {
    if (api) wmf_api_destroy(api);
  }
};

}  // namespace

// The library plays the prepared metafile onto its own image, copied into a surface.
// The image is left to the process's end: the library does not export the call that
// frees it.
CairoSurface PlayWmf(std::vector<uint8_t>& metafile, MetafileSize size) {
  wmfAPI_Options options{};
  options.function = wmf_gd_function;
  Api api;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api.api, flags, &options) != wmf_E_None) throw Error("the metafile library cannot start");
  wmf_gd_t* device = WMF_GD_GetData(api.api);
  device->type = wmf_gd_image;
  device->width = unsigned(size.width);
  device->height = unsigned(size.height);
  // The mapping records RenderWmf leads with put the picture on 0..width x 0..height device units.
  device->bbox.TL = {0, 0};
  device->bbox.BR = {float(size.width), float(size.height)};

  wmfD_Rect scanned;
  if (wmf_mem_open(api.api, metafile.data(), long(metafile.size())) != wmf_E_None ||
      wmf_scan(api.api, 0, &scanned) != wmf_E_None || wmf_play(api.api, 0, &scanned) != wmf_E_None)
    throw Error("the metafile is corrupt");
  const int* pixels = device->gd_image ? wmf_gd_image_pixels(device->gd_image) : nullptr;
  if (!pixels) return nullptr;
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return surface;
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const size_t width = size_t(size.width);
  for (size_t y = 0; y < size_t(size.height); ++y)
    std::memcpy(data + y * size_t(stride), pixels + y * width, width * 4);  // 0x00RRGGBB words, as RGB24's
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace tavlin
