// tavlin-cli convert for GigaScreen and Double MultiColor, run as a separate program.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "convert/convert_gs.h"
#include "convert/convert_mcx.h"
#include "picture/sample_picture.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

TEST(GsMcxCli, GigaScreenByModeOrByExtension) {
  const TempFolder folder;
  const std::vector<uint8_t> expected = ConvertGS(SamplePicture()).bytes;
  ASSERT_EQ(expected.size(), 13824u);
  const CliRun byMode = RunCli({"convert", "--sample", "-m", "gs", "out.gsc"}, folder);
  ASSERT_EQ(byMode.exitCode, 0) << byMode.err;
  EXPECT_EQ(ReadBytes(folder.file("out.gsc")), expected);
  const CliRun byExtension = RunCli({"convert", "--sample", "out.img"}, folder);
  ASSERT_EQ(byExtension.exitCode, 0) << byExtension.err;
  EXPECT_EQ(ReadBytes(folder.file("out.img")), expected);
}

TEST(GsMcxCli, DoubleMultiColorWithTopPriority) {
  const TempFolder folder;
  const CliRun standard = RunCli({"convert", "--sample", "-m", "mcx", "out.mcx"}, folder);
  ASSERT_EQ(standard.exitCode, 0) << standard.err;
  const std::vector<uint8_t> bytes = ReadBytes(folder.file("out.mcx"));
  EXPECT_EQ(bytes.size(), 24576u);
  EXPECT_EQ(bytes, ConvertMCX(SamplePicture()).bytes);

  const CliRun top = RunCli({"convert", "--sample", "--top", "40", "--threads", "1", "top.mcx"}, folder);
  ASSERT_EQ(top.exitCode, 0) << top.err;
  std::atomic<double> factor(0.4);
  ConvertOptions options;
  options.topPriority = &factor;
  EXPECT_EQ(ReadBytes(folder.file("top.mcx")), ConvertMCX(SamplePicture(), options).bytes);
  EXPECT_NE(ReadBytes(folder.file("top.mcx")), bytes);
}

}  // namespace
}  // namespace tavlin::test
