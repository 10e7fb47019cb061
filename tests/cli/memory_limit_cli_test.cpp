// A conversion that runs out of memory, wherever it does (the workers'
// workspaces included), ends in one message naming the picture and exit
// code 1, never in an abort, and leaves no output behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

namespace fs = std::filesystem;

constexpr int kStepMiB = 4;

CliRun RunLimited(int mib, const std::vector<std::string>& args, const TempFolder& folder) {
  std::vector<std::string> command = {"--as=" + std::to_string(int64_t(mib) << 20), TAVLIN_CLI};
  command.insert(command.end(), args.begin(), args.end());
  return RunProgram("prlimit", command, folder);
}

TEST(MemoryLimitCli, EveryModeRefusesCleanlyWhenMemoryRunsOut) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address space limit";
#endif
  const TempFolder folder;
  fs::copy_file(std::string(TAVLIN_TEST_DATA) + "/pictures/bmp-24.bmp", folder.file("p.bmp"));
  // From the smallest limit the program starts under at all, up to where
  // every mode has room enough.
  int start = kStepMiB;
  while (start < 1024 && RunLimited(start, {"--version"}, folder).exitCode != 0) start += kStepMiB;
  ASSERT_LT(start, 1024) << "tavlin-cli does not start under 1 GiB";
  int refusals = 0;
  for (const std::string mode : {"ns", "mc", "gs", "mcx", "3c"}) {
    int conversions = 0;
    for (int mib = start; mib <= start + 512; mib += kStepMiB) {
      SCOPED_TRACE(mode + " under " + std::to_string(mib) + " MiB");
      // As many workers as the two-screen modes take, so that their
      // workspaces meet the limit on any machine.
      const CliRun run = RunLimited(mib, {"convert", "--threads", "32", "-m", mode, "p.bmp", "out"}, folder);
      if (run.exitCode == 0) {
        ++conversions;
        EXPECT_TRUE(fs::exists(folder.file("out")));
      } else {
        ++refusals;
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_TRUE(Has(run.err, "not enough memory") && Has(run.err, "p.bmp")) << run.err;
        EXPECT_FALSE(fs::exists(folder.file("out")));
      }
      fs::remove(folder.file("out"));
    }
    // What a conversion takes varies from run to run with the threads it
    // gets, so no one limit is sure to be enough; some must be.
    EXPECT_GT(conversions, 0) << mode << " never had room to convert";
  }
  // Else the limits never came near what a conversion needs.
  EXPECT_GT(refusals, 0);
}

}  // namespace
}  // namespace tavlin::test
