// The child process the metafile renderers draw in: what it draws comes back
// whole, and a render over its budget, failing or crashing is refused saying so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

#include "picture/metafile/bounded_render.h"
#include "support/error_of.h"

namespace tavlin {
namespace {

using ::testing::HasSubstr;
using test::ErrorOf;

constexpr RenderBudget kSmallBudget{std::chrono::seconds(1), size_t(64) << 20};

// A 3x2 ARGB32 surface: opaque red, half-transparent blue, transparent, then a row
// of opaque green.
CairoSurface SmallSurface() {
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2));
  auto* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const uint32_t rows[2][3] = {{0xFFC80000, 0x80000080, 0x00000000}, {0xFF00A000, 0xFF00A000, 0xFF00A000}};
  for (int y = 0; y < 2; ++y) std::memcpy(data + y * stride, rows[y], sizeof rows[y]);
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

TEST(MetafileBudget, WhatTheChildDrawsComesBackOnWhite) {
  std::vector<std::string> messages;
  const Bitmap picture = RenderWithinBudget(SmallSurface, 3, 2, messages, kSmallBudget);
  ASSERT_EQ(picture.width(), 3);
  EXPECT_EQ(picture.pixel(0, 0), ColorRef::fromRgb(200, 0, 0));
  EXPECT_EQ(picture.pixel(1, 0), ColorRef::fromRgb(127, 127, 255));  // premultiplied blue over white
  EXPECT_EQ(picture.pixel(2, 0), ColorRef::fromRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(2, 1), ColorRef::fromRgb(0, 160, 0));
}

TEST(MetafileBudget, WhatTheLibrariesWriteToStandardErrorBecomesMessages) {
  std::vector<std::string> messages;
  const Bitmap picture = RenderWithinBudget(
      [] {
        std::fputs("font not found\n\n(process:1): another line\n", stderr);
        std::fflush(stderr);
        return SmallSurface();
      },
      3, 2, messages, kSmallBudget);
  EXPECT_EQ(picture.width(), 3);
  EXPECT_THAT(messages, ::testing::ElementsAre("font not found", "(process:1): another line"));
}

TEST(MetafileBudget, RendersThatFailAreRefusedWithTheirCause) {
  struct Case {
    const char* name;
    std::function<CairoSurface()> render;
    const char* message;
  };
  const Case cases[] = {
      {"its own error", [] () -> CairoSurface { throw Error("the metafile is corrupt"); }, "the metafile is corrupt"},
      {"a surface of another size", SmallSurface, "the metafile library drew nothing"},
      {"no surface", [] { return CairoSurface(); }, "the metafile library drew nothing"},
      {"a crash",
       [] {
         std::abort();
         return CairoSurface();
       },
       "the metafile library crashed on it"},
      {"endless work",
       [] {
         while (std::chrono::steady_clock::now().time_since_epoch().count() != 0) {
         }
         return CairoSurface();
       },
       "drawing it took more than 1 s of processor time, over the time budget"},
      {"a sleep",
       [] {
         for (;;) pause();
         return CairoSurface();
       },
       "drawing it stalled: the renderer stopped working 3 times"},
      {"memory beyond the budget",
       [] {
         std::vector<char> memory(size_t(512) << 20, 1);
         for (;;) memory[size_t(std::rand()) % memory.size()]++;
         return CairoSurface();
       },
       "drawing it needed more than 64 MB of memory, over the memory budget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> messages;
    EXPECT_THAT(ErrorOf([&] { RenderWithinBudget(c.render, 4, 4, messages, kSmallBudget); }), HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace tavlin
