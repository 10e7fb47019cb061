#pragma once
// The Normal Screen tavlin-cli converts a picture file into under its own
// extension: what other ways of converting the same picture must write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {

// `tavlin-cli convert -m ns INPUT reference.scr` in `folder`; a failed run fails the test.
inline std::vector<uint8_t> ReferenceNormalScreen(const std::string& input, const TempFolder& folder) {
  const CliRun run = RunCli({"convert", "-m", "ns", input, "reference.scr"}, folder);
  EXPECT_EQ(run.exitCode, 0) << input << ": " << run.err;
  return ReadBytes(folder.file("reference.scr"));
}

}  // namespace tavlin::test
