#include <gtest/gtest.h>

#include <string>

#include "support/run_cli.h"

namespace tavlin::test {
namespace {

TEST(AdjustmentOptions, OutOfRangeOrMalformedValuesAreUsageErrors) {
  struct Case {
    std::vector<std::string> option;
    const char* message;
  };
  const Case cases[] = {
      {{"--saturation", "256"}, "--saturation takes a whole number from -255 to 255, not '256'"},
      {{"--saturation=-256"}, "--saturation takes a whole number from -255 to 255, not '-256'"},
      {{"--addition", "300"}, "--addition takes a whole number from -255 to 255, not '300'"},
      {{"--addition", "x"}, "--addition takes a whole number from -255 to 255, not 'x'"},
      {{"--contrast", "0,129,0"}, "--contrast takes a whole number from -128 to 128, not '129'"},
      {{"--bright", "-129,0,0"}, "--bright takes a whole number from -128 to 128, not '-129'"},
      {{"--bright", "1,2"}, "--bright takes R,G,B: three whole numbers from -128 to 128, not '1,2'"},
      {{"--contrast", "1,2,3,4"}, "--contrast takes R,G,B: three whole numbers from -128 to 128, not '1,2,3,4'"},
      {{"--contrast", "1,,3"}, "--contrast takes a whole number from -128 to 128, not ''"},
      {{"--bright"}, "--bright needs a value"},
  };
  const TempFolder folder;
  for (const Case& c : cases) {
    std::vector<std::string> args{"convert", "--sample", "-m", "3c", "out.rgb"};
    args.insert(args.end(), c.option.begin(), c.option.end());
    const CliRun run = RunCli(args, folder);
    EXPECT_EQ(run.exitCode, 2) << c.option[0] << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.option[0] << "\n" << run.err;
  }
}

TEST(AdjustmentOptions, HelpListsThem) {
  const TempFolder folder;
  const CliRun run = RunCli({"convert", "--help"}, folder);
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--contrast R,G,B", "--bright R,G,B", "--saturation S", "--addition A"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace tavlin::test
