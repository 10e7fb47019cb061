#pragma once
// Command lines tavlin-cli refuses as usage errors: exit code 2 and a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_cli.h"

namespace tavlin::test {

struct UsageCase {
  std::vector<std::string> args;
  std::string message;  // a part of what standard error says
};

// Runs each case as RunCli does, with standard input from `input` when given.
inline void ExpectUsageErrors(const std::vector<UsageCase>& cases, const TempFolder& folder,
                              const std::string& input = "") {
  for (const UsageCase& c : cases) {
    const CliRun run = RunCli(c.args, folder, input);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
  }
}

}  // namespace tavlin::test
