// ULAplus and Layer 2 through the command line: the files convert writes, the
// palette beside them, and decode showing them as convert's preview did.
#include <gtest/gtest.h>

#include "support/read_image.h"
#include "support/run_cli.h"

namespace tavlin::test {
namespace {

struct Case {
  std::vector<std::string> convert;  // after --sample
  std::string file;
  size_t size;
};

TEST(PaletteModesCli, ConvertWritesTheFileAndDecodeShowsItsPreview) {
  const Case cases[] = {
      {{"-m", "ulaplus", "pic.scr"}, "pic.scr", 6976},
      {{"pic.nxi"}, "pic.nxi", 49152},
      {{"-m", "layer2", "pic.nxi", "--palette-out", "pic.nxp"}, "pic.nxi", 49664},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + std::to_string(c.size));
    TempFolder folder;
    std::vector<std::string> args = {"convert", "--sample", "--preview", "convert.png"};
    args.insert(args.end(), c.convert.begin(), c.convert.end());
    const CliRun converted = RunCli(args, folder);
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    const std::vector<uint8_t> bytes = ReadBytes(folder.file(c.file));
    ASSERT_EQ(bytes.size(), c.size);
    if (c.size == 49664) {
      EXPECT_EQ(ReadBytes(folder.file("pic.nxp")), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 512));
    }
    // No -m: the .scr's size tells ULAplus, .nxi Layer 2 with or without its palette.
    const CliRun decoded = RunCli({"decode", c.file, "decode.png"}, folder);
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(ReadImageFile(folder.file("decode.png")), ReadImageFile(folder.file("convert.png")));
  }
}

TEST(PaletteModesCli, PaletteOutGoesWithLayer2Only) {
  TempFolder folder;
  const CliRun run = RunCli({"convert", "--sample", "-m", "ns", "pic.scr", "--palette-out", "pic.nxp"}, folder);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(Has(run.err, "--palette-out")) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.file("pic.scr")));
}

}  // namespace
}  // namespace tavlin::test
