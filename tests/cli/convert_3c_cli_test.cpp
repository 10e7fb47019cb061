#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/qt/image_files.h"
#include "support/run_cli.h"

namespace tavlin::test {
namespace {

// The bytes that `convert ARGS... out.rgb` writes; fails the test when it does not succeed.
std::vector<uint8_t> Convert(std::vector<std::string> args, const TempFolder& folder) {
  std::filesystem::remove(folder.file("out.rgb"));
  args.insert(args.begin(), "convert");
  args.push_back("out.rgb");
  const CliRun run = RunCli(args, folder);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return ReadBytes(folder.file("out.rgb"));
}

TEST(Convert3CCli, WritesThreePlanesInEveryDitherMode) {
  const TempFolder folder;
  const std::vector<uint8_t> stucki = Convert({"--sample", "-m", "3c", "--dither", "stucki"}, folder);
  EXPECT_EQ(stucki.size(), 18432u);
  EXPECT_EQ(Convert({"--sample", "-m", "3c"}, folder), stucki);  // the default
  const std::vector<uint8_t> floyd = Convert({"--sample", "-m", "3c", "--dither", "floyd-steinberg"}, folder);
  EXPECT_EQ(floyd.size(), 18432u);
  EXPECT_NE(floyd, stucki);
  const std::vector<uint8_t> nearest = Convert({"--sample", "--dither", "nearest"}, folder);  // 3c from .rgb
  EXPECT_EQ(nearest.size(), 18432u);
  EXPECT_NE(nearest, floyd);
  EXPECT_NE(Convert({"--sample", "-m", "3c", "--dither", "floyd-steinberg", "--depth", "16"}, folder), floyd);
  EXPECT_EQ(Convert({"--sample", "-m", "3c", "--dither", "floyd-steinberg", "--depth", "24"}, folder), floyd);
}

TEST(Convert3CCli, BadDitherOrDepthIsAUsageError) {
  const TempFolder folder;
  CliRun run = RunCli({"convert", "--sample", "-m", "3c", "--dither", "atkinson", "out.rgb"}, folder);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("unknown dither 'atkinson' (use nearest, floyd-steinberg or stucki)"), std::string::npos)
      << run.err;
  run = RunCli({"convert", "--sample", "-m", "3c", "--depth", "8", "out.rgb"}, folder);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--depth takes 16, 24 or 32, not '8'"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.rgb")));
}

TEST(Convert3CCli, AnyAdjustmentOptionRunsTheWholeChain) {
  // Grey 127 is black under nearest; the chain's saturation at 255 lifts it to 128, white.
  const TempFolder folder;
  Bitmap grey(256, 192);
  grey.fill(ColorRef::fromRgb(127, 127, 127));
  WritePng(grey, folder.file("grey.png"));
  const auto convert = [&](std::vector<std::string> adjustments) {
    std::vector<std::string> args{"--as-is", "-m", "3c", "--dither", "nearest", "grey.png"};
    args.insert(args.end(), adjustments.begin(), adjustments.end());
    return Convert(args, folder);
  };
  const auto all = [](const std::vector<uint8_t>& bytes, size_t from, size_t to, uint8_t value) {
    return bytes.size() == 18432 &&
           std::all_of(bytes.begin() + long(from), bytes.begin() + long(to), [&](uint8_t b) { return b == value; });
  };
  EXPECT_TRUE(all(convert({}), 0, 18432, 0));
  EXPECT_TRUE(all(convert({"--addition", "0"}), 0, 18432, 255));
  EXPECT_TRUE(all(convert({"--addition", "-1"}), 0, 18432, 0));
  EXPECT_TRUE(all(convert({"--bright", "0,0,0", "--saturation", "0"}), 0, 18432, 255));
  // Brightness -10 takes 127 to 122, +10 to 132; then saturation adds one.
  const std::vector<uint8_t> blue = convert({"--bright", "-10,-10,10"});
  EXPECT_TRUE(all(blue, 0, 12288, 0));
  EXPECT_TRUE(all(blue, 12288, 18432, 255));
}

}  // namespace
}  // namespace tavlin::test
