// tavlin-cli export, and convert writing a tape or snapshot by OUTPUT's extension.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "export_test_util.h"
#include "screen/hobeta.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

class ExportCli : public testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(ExportCli, WrapsARawOrHobetaScreenFileByTheOutputsExtension) {
  const ScreenBytes raw = NoiseScreen(ScreenMode::Normal);
  WriteBytes(folder.file("pic.scr"), raw);
  ScreenBytes hobeta;
  BuildHobetaHeader("pic.$c", int(raw.size()), hobeta);
  hobeta.insert(hobeta.end(), raw.begin(), raw.end());
  WriteBytes(folder.file("pic.$c"), hobeta);

  const CliRun tape = RunCli({"export", "pic.scr", "On Tape.TZX"}, folder);
  ASSERT_EQ(tape.exitCode, 0) << tape.err;
  const auto blocks = TapeBlocks(ReadBytes(folder.file("On Tape.TZX")));
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(std::string(blocks[0].begin() + 2, blocks[0].begin() + 12), "On Tape   ");
  EXPECT_EQ(std::vector<uint8_t>(blocks[3].begin() + 1, blocks[3].end() - 1), raw);

  const CliRun snapshot = RunCli({"export", "-m", "ns", "pic.$c", "pic.z80"}, folder);
  ASSERT_EQ(snapshot.exitCode, 0) << snapshot.err;
  auto run = SpectrumMachineRun::FromSnapshot(ReadBytes(folder.file("pic.z80")), LIBSPECTRUM_ID_UNKNOWN);
  EXPECT_EQ(run->machine(), SpectrumMachine::Spectrum48K);
  EXPECT_EQ(std::vector<uint8_t>(run->banks[5].begin(), run->banks[5].begin() + kScreenSize), raw);
}

TEST_F(ExportCli, RefusesWhatNoMachineShowsAndWritesNothing) {
  WriteBytes(folder.file("two.mcx"), NoiseScreen(ScreenMode::DoubleMultiColor));
  WriteBytes(folder.file("one.mc"), NoiseScreen(ScreenMode::MultiColor));
  for (const auto& [input, output] : {std::pair{"two.mcx", "out.tap"}, {"one.mc", "out.sna"}}) {
    const CliRun run = RunCli({"export", input, output}, folder);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_TRUE(Has(run.err, "Cannot write") && Has(run.err, std::string(".") + (output + 4))) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file(output)));
  }
  const CliRun unknown = RunCli({"export", "one.mc", "out.png"}, folder);
  EXPECT_EQ(unknown.exitCode, 2) << unknown.err;
  EXPECT_TRUE(Has(unknown.err, ".tap, .tzx, .sna, .szx, .z80, .mlt, .asm, .s, .h, .c, .trd or .scl")) << unknown.err;
}

TEST_F(ExportCli, ConvertWritesATapeOrSnapshotForTheGivenMode) {
  const CliRun run = RunCli({"convert", "--sample", "-m", "mc", "sample.szx"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto machine = SpectrumMachineRun::FromSnapshot(ReadBytes(folder.file("sample.szx")), LIBSPECTRUM_ID_UNKNOWN);
  EXPECT_EQ(machine->machine(), SpectrumMachine::TimexTC2048);
  EXPECT_EQ(machine->timexMode, 2);

  const CliRun refused = RunCli({"convert", "--sample", "-m", "mcx", "sample.tap"}, folder);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(Has(refused.err, "Cannot write Double MultiColor as a .tap tape")) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(folder.file("sample.tap")));

  const CliRun noMode = RunCli({"convert", "--sample", "sample.tzx"}, folder);
  EXPECT_EQ(noMode.exitCode, 2);
  EXPECT_TRUE(Has(noMode.err, "--mode")) << noMode.err;
}

}  // namespace
}  // namespace tavlin::test
