#include "picture/metafile/drawing/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

#include "picture/metafile/drawing/cairo_bitmap.h"
#include "base/error.h"

// librsvg draws through cairo and needs no application object; Qt's SVG renderer
// cannot draw text without a running QGuiApplication, which the command line lacks.
namespace tavlin {
namespace {

struct HandleFree {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct CairoFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

std::string TakeMessage(GError* error) {
  std::string message = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

}  // namespace

CairoSurface RenderSvg(const std::string& svg, const SvgArea& area, int width, int height) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, HandleFree> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  if (!handle) throw Error("its drawing cannot be rendered (" + TakeMessage(error) + ")");
  rsvg_handle_set_dpi(handle.get(), 96);

  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw Error("no memory for a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
  std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());

  // The document is laid out at its own size in user units, and `area` of it scaled
  // to fill the bitmap.
  gdouble documentWidth = 0, documentHeight = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &documentWidth, &documentHeight)) {
    documentWidth = area.x + area.width;
    documentHeight = area.y + area.height;
  }
  if (area.width > 0 && area.height > 0 && documentWidth > 0 && documentHeight > 0) {
    cairo_scale(cr.get(), width / area.width, height / area.height);
    cairo_translate(cr.get(), -area.x, -area.y);
    const RsvgRectangle viewport{0, 0, documentWidth, documentHeight};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error))
      throw Error("its drawing cannot be rendered (" + TakeMessage(error) + ")");
  }
  cr.reset();
  return surface;
}

}  // namespace tavlin
