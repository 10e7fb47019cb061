// The crafted files of tests/data/budget/ (scripts/make_budget_fixtures.py), one
// for each way a small file could make a reader or renderer work for minutes or
// exhaust the machine: each is answered at once, refused naming the budget it
// is over, or drawn within the budgets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "picture/loader/picture_loader.h"
#include "picture_test_util.h"
#include "support/error_of.h"

namespace tavlin {
namespace {

using ::testing::HasSubstr;

std::string BudgetFile(const std::string& name) { return std::string(TAVLIN_TEST_DATA) + "/budget/" + name; }

struct Case {
  const char* file;
  bool loads;
  const char* message;  // the warning of a file that loads ("" for none), or the reason of a refusal
};

TEST(Budgets, CraftedFilesAreAnsweredWithinTheirBudgets) {
  const Case cases[] = {
      {"ico-3000-entries.ico", true, "the icon file lists 3000 pictures; only the first 256 were considered"},
      {"jpeg-2000-scans.jpg", false, "the JPEG file has more than 100 scans, over the decoding budget"},
      {"jpeg-64-megapixels-17-scans.jpg", false,
       "the JPEG file's 17 scans of 8192x8192 pixels are over the decoding budget of 1024 megapixel-scans"},
      // The largest picture: its render must fit the budgets it is held to.
      {"wmf-64-megapixels.wmf", true, ""},
      {"wmf-huge-pen.wmf", false, "drawing it needed more than 1024 MB of memory, over the memory budget"},
      {"wmf-stretched-bitmap.wmf", false, "drawing it took more than 5 s of processor time, over the time budget"},
      {"emf-40000-rectangles.emf", false, "drawing it took more than 5 s of processor time, over the time budget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = BudgetFile(c.file);
    if (!BuildReads(path)) continue;
    const auto start = std::chrono::steady_clock::now();
    if (c.loads && c.message[0] == '\0') {
      EXPECT_TRUE(LoadPicture(path).warnings.empty());
    } else if (c.loads) {
      const LoadedPicture loaded = LoadPicture(path);
      EXPECT_THAT(loaded.warnings, ::testing::ElementsAre(HasSubstr(c.message)));
    } else {
      EXPECT_THAT(test::ErrorOf([&] { LoadPicture(path); }), HasSubstr("Cannot load picture " + path + ": " + c.message));
    }
    // Far above what any of them takes, far below what they took unbounded.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  }
}

}  // namespace
}  // namespace tavlin
