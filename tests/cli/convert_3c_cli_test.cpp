#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_test_run.h"
#include "picture/qt/image_files.h"

namespace tavlin {
namespace {

using testing_cli::CliRun;
using testing_cli::ReadBytes;
using testing_cli::RunCli;

class Convert3CCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("tavlin_3c_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The bytes that `convert ARGUMENTS OUT.rgb` writes; fails the test when it does not succeed.
  std::vector<uint8_t> Convert(const std::string& arguments) {
    const std::string out = Path("out.rgb");
    std::filesystem::remove(out);
    const CliRun run = RunCli("convert " + arguments + " " + out);
    EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.output;
    return ReadBytes(out);
  }

  std::filesystem::path dir_;
};

TEST_F(Convert3CCli, WritesThreePlanesInEveryDitherMode) {
  const std::vector<uint8_t> stucki = Convert("--sample -m 3c --dither stucki");
  EXPECT_EQ(stucki.size(), 18432u);
  EXPECT_EQ(Convert("--sample -m 3c"), stucki);  // the default
  const std::vector<uint8_t> floyd = Convert("--sample -m 3c --dither floyd-steinberg");
  EXPECT_EQ(floyd.size(), 18432u);
  EXPECT_NE(floyd, stucki);
  const std::vector<uint8_t> nearest = Convert("--sample --dither nearest");  // 3c from the .rgb name
  EXPECT_EQ(nearest.size(), 18432u);
  EXPECT_NE(nearest, floyd);
  EXPECT_NE(Convert("--sample -m 3c --dither floyd-steinberg --depth 16"), floyd);
  EXPECT_EQ(Convert("--sample -m 3c --dither floyd-steinberg --depth 24"), floyd);
}

TEST_F(Convert3CCli, BadDitherOrDepthIsAUsageError) {
  CliRun run = RunCli("convert --sample -m 3c --dither atkinson " + Path("out.rgb"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("unknown dither 'atkinson' (use nearest, floyd-steinberg or stucki)"), std::string::npos)
      << run.output;
  run = RunCli("convert --sample -m 3c --depth 8 " + Path("out.rgb"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--depth takes 16, 24 or 32, not '8'"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(Path("out.rgb")));
}

TEST_F(Convert3CCli, AnyAdjustmentOptionRunsTheWholeChain) {
  // Grey 127 is black under nearest; the chain's saturation at 255 lifts it to 128, white.
  Bitmap grey(256, 192);
  grey.fill(ColorRef::fromRgb(127, 127, 127));
  const std::string input = Path("grey.png");
  WritePng(grey, input);
  const std::string base = "--as-is -m 3c --dither nearest " + input;
  const auto all = [](const std::vector<uint8_t>& bytes, uint8_t value) {
    return bytes.size() == 18432 && std::all_of(bytes.begin(), bytes.end(), [&](uint8_t b) { return b == value; });
  };
  EXPECT_TRUE(all(Convert(base), 0));
  EXPECT_TRUE(all(Convert(base + " --addition 0"), 255));
  EXPECT_TRUE(all(Convert(base + " --addition -1"), 0));
  EXPECT_TRUE(all(Convert(base + " --bright 0,0,0 --saturation 0"), 255));
  // Brightness -10 takes 127 to 122, +10 to 132; then saturation adds one.
  const std::vector<uint8_t> blue = Convert(base + " --bright -10,-10,10");
  ASSERT_EQ(blue.size(), 18432u);
  EXPECT_TRUE(std::all_of(blue.begin(), blue.begin() + 12288, [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(blue.begin() + 12288, blue.end(), [](uint8_t b) { return b == 255; }));
}

}  // namespace
}  // namespace tavlin
