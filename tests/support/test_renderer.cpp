// A stand-in for the metafile renderer, served as the real one is
// (picture/metafile/drawing/render_child.h): the request's bytes name what it does.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "picture/metafile/drawing/render_child.h"
#include "base/error.h"

namespace {

// A 3x2 ARGB32 surface: opaque red, half-transparent blue, transparent, then a row
// of opaque green.
tavlin::CairoSurface SmallSurface() {
  tavlin::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2));
  auto* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const uint32_t rows[2][3] = {{0xFFC80000, 0x80000080, 0x00000000}, {0xFF00A000, 0xFF00A000, 0xFF00A000}};
  for (int y = 0; y < 2; ++y) std::memcpy(data + y * stride, rows[y], sizeof rows[y]);
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

tavlin::CairoSurface Act(const std::string& what) {
  if (what == "draw") return SmallSurface();
  if (what == "talk") {
    std::fputs("font not found\n\n", stderr);
    std::fflush(stderr);
    std::puts("(process:1): another line");
    std::fflush(stdout);
    return SmallSurface();
  }
  if (what == "wait then draw") {  // takes no processor time for a while, as when starved of it
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return SmallSurface();
  }
  if (what == "fail") throw tavlin::Error("the metafile is corrupt");
  if (what == "draw nothing") return nullptr;
  if (what == "crash") std::abort();
  if (what == "work forever") {
    volatile uint64_t count = 0;
    for (;;) count = count + 1;
  }
  if (what == "sleep forever")
    for (;;) pause();
  if (what == "take memory") {
    std::vector<char> memory(size_t(512) << 20, 1);
    for (;;) memory[size_t(std::rand()) % memory.size()]++;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  return tavlin::ServeRender(argc, argv, [](tavlin::RenderRequest& request) {
    return Act(std::string(request.bytes.begin(), request.bytes.end()));
  });
}
