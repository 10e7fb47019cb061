#include <gtest/gtest.h>

#include <string>

#include "cli_test_run.h"

namespace tavlin {
namespace {

using testing_cli::CliRun;
using testing_cli::RunCli;

TEST(AdjustmentOptions, OutOfRangeOrMalformedValuesAreUsageErrors) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  const Case cases[] = {
      {"--saturation 256", "--saturation takes a whole number from -255 to 255, not '256'"},
      {"--saturation=-256", "--saturation takes a whole number from -255 to 255, not '-256'"},
      {"--addition 300", "--addition takes a whole number from -255 to 255, not '300'"},
      {"--addition x", "--addition takes a whole number from -255 to 255, not 'x'"},
      {"--contrast 0,129,0", "--contrast takes a whole number from -128 to 128, not '129'"},
      {"--bright -129,0,0", "--bright takes a whole number from -128 to 128, not '-129'"},
      {"--bright 1,2", "--bright takes R,G,B: three whole numbers from -128 to 128, not '1,2'"},
      {"--contrast 1,2,3,4", "--contrast takes R,G,B: three whole numbers from -128 to 128, not '1,2,3,4'"},
      {"--contrast 1,,3", "--contrast takes a whole number from -128 to 128, not ''"},
      {"--bright", "--bright needs a value"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(std::string("convert --sample -m 3c out.rgb ") + c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

TEST(AdjustmentOptions, HelpListsThem) {
  const CliRun run = RunCli("convert --help");
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--contrast R,G,B", "--bright R,G,B", "--saturation S", "--addition A"})
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace tavlin
