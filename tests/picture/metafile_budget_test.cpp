// The renderer program the metafile readers draw in: what it draws comes back
// whole, and a render over its budget, failing or crashing is refused saying so.
// A stand-in renderer (support/test_renderer.cpp) does what each request names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/metafile/bounded_render.h"
#include "support/error_of.h"

namespace tavlin::test {
namespace {

using ::testing::HasSubstr;

constexpr RenderBudget kSmallBudget{std::chrono::seconds(1), size_t(64) << 20};

Bitmap Render(const std::string& what, std::vector<std::string>& messages, int width = 3,
              const RenderBudget& budget = kSmallBudget) {
  const RenderRequest request{RenderKind::kWmf, width, 2, {}, 1, {what.begin(), what.end()}};
  return RenderWithinBudget(request, messages, budget, TAVLIN_TEST_RENDERER);
}

TEST(MetafileBudget, WhatTheRendererDrawsComesBackOnWhite) {
  std::vector<std::string> messages;
  const Bitmap picture = Render("draw", messages);
  ASSERT_EQ(picture.width(), 3);
  EXPECT_EQ(picture.pixel(0, 0), ColorRef::fromRgb(200, 0, 0));
  EXPECT_EQ(picture.pixel(1, 0), ColorRef::fromRgb(127, 127, 255));  // premultiplied blue over white
  EXPECT_EQ(picture.pixel(2, 0), ColorRef::fromRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(2, 1), ColorRef::fromRgb(0, 160, 0));
  EXPECT_TRUE(messages.empty());
}

TEST(MetafileBudget, WhatTheLibrariesWriteToStandardOutputAndErrorBecomesMessages) {
  std::vector<std::string> messages;
  EXPECT_EQ(Render("talk", messages).width(), 3);
  EXPECT_THAT(messages, ::testing::ElementsAre("font not found", "(process:1): another line"));
}

// A renderer that takes no processor time for seconds is waiting for the processor
// (or a disk), not stalled: it is let finish within its time budget.
TEST(MetafileBudget, ARendererStarvedOfProcessorTimeIsLetFinish) {
  std::vector<std::string> messages;
  EXPECT_EQ(Render("wait then draw", messages, 3, {std::chrono::seconds(2), size_t(64) << 20}).width(), 3);
}

TEST(MetafileBudget, RendersThatFailAreRefusedWithTheirCause) {
  struct Case {
    const char* what;
    int width;
    const char* message;
  };
  const Case cases[] = {
      {"fail", 3, "the metafile is corrupt"},
      {"draw", 4, "the metafile library drew nothing"},  // a surface of another size
      {"draw nothing", 3, "the metafile library drew nothing"},
      {"crash", 3, "the metafile library crashed on it"},
      {"work forever", 3, "drawing it took more than 1 s of processor time, over the time budget"},
      {"sleep forever", 3, "drawing it took more than 3 s, over the time budget"},
      {"take memory", 3, "drawing it needed more than 64 MB of memory, over the memory budget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> messages;
    EXPECT_THAT(ErrorOf([&] { Render(c.what, messages, c.width); }), HasSubstr(c.message));
  }
}

TEST(MetafileBudget, AMissingRendererIsNamed) {
  std::vector<std::string> messages;
  const RenderRequest request{RenderKind::kWmf, 3, 2, {}, 1, {}};
  EXPECT_EQ(ErrorOf([&] { RenderWithinBudget(request, messages, kSmallBudget, "/nonexistent/renderer"); }),
            "the metafile renderer /nonexistent/renderer cannot start (No such file or directory)");
}

}  // namespace
}  // namespace tavlin::test
