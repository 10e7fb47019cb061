// --method fine and `score` as a user runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/read_image.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin {
namespace {

using test::CliRun;
using test::Has;
using test::ReadBytes;
using test::RunCli;
using test::TempFolder;

// Checks the fine conversion method and the score command by running the program on the built-in
// picture and on a photo from the test data. Converted() writes a screen into the test's folder
// and returns its bytes, and MeanAtOne() scores a screen file already there, so converting has to
// come first. Converted() deletes any older output before the run, so a name can be used again
// without stale bytes passing for new ones. A lower mean is a closer match to the picture.
std::vector<uint8_t> Converted(std::vector<std::string> args, const std::string& output, const TempFolder& folder) {
  std::filesystem::remove(folder.file(output));
  args.insert(args.begin(), {"convert", "--sample"});
  args.push_back(output);
  const CliRun run = RunCli(args, folder);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return ReadBytes(folder.file(output));
}

// The mean at sigma 1 that `score --sample SCREEN` prints.
double MeanAtOne(const std::string& screen, const TempFolder& folder, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"score", "--sample"};
  args.insert(args.end(), more.begin(), more.end());
  args.push_back(screen);
  const CliRun run = RunCli(args, folder);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const size_t at = run.out.find("sigma 1.0: mean ");
  // ADD_FAILURE is used because gtest's ASSERT macros need a function returning void. The 0 would
  // look like a perfect score, but the test has already been marked as failed.
  if (at == std::string::npos) {
    ADD_FAILURE() << run.out;
    return 0;
  }
  // The label searched for is 16 characters long, so this points at the first digit. atof stops at
  // the first character that is not part of a number: "sigma 1.0: mean 3.25, 95th" gives 3.25.
  return std::atof(run.out.c_str() + at + 16);
}

TEST(FineCli, ConvertsEveryModeAndScoresBetterThanClassic) {
  const TempFolder folder;
  for (const std::string ext : {"scr", "mc", "gsc", "mcx", "rgb"}) {
    const std::vector<uint8_t> classic = Converted({}, "classic." + ext, folder);
    // Classic is the default, so naming it must give the same bytes. This writes the same file
    // again, and that file is the one scored below.
    EXPECT_EQ(Converted({"--method", "classic"}, "classic." + ext, folder), classic);
    const std::vector<uint8_t> fine = Converted({"--method", "fine"}, "fine." + ext, folder);
    EXPECT_EQ(fine.size(), classic.size()) << ext;
    // The same size with other bytes shows that the format is kept and that --method really had an
    // effect.
    EXPECT_NE(fine, classic) << ext;
    EXPECT_LT(MeanAtOne("fine." + ext, folder), MeanAtOne("classic." + ext, folder)) << ext;
  }
}

TEST(FineCli, TheFineOptionsChangeTheScreen) {
  const TempFolder folder;
  // GigaScreen has two frames, so the blend and flicker options have something to act on here.
  const std::vector<uint8_t> fine = Converted({"--method", "fine", "-m", "gs"}, "out.gsc", folder);
  for (const std::vector<std::string>& more :
       {std::vector<std::string>{"--blend", "value"}, {"--flicker", "0"}, {"--dither", "atkinson"},
        {"--dither-strength", "40"}, {"--palette", "fuse"}}) {
    std::vector<std::string> args = {"--method", "fine", "-m", "gs"};
    args.insert(args.end(), more.begin(), more.end());
    // Each option is added alone to the same base command. The runs overwrite one file, but the
    // comparison uses the returned bytes, so the first result stays valid.
    EXPECT_NE(Converted(args, "out.gsc", folder), fine) << more[0];
  }
  // Converted for Fuse's colours, it scores better on them than one made for Tavlin's.
  Converted({"--method", "fine", "--palette", "fuse"}, "fuse.scr", folder);
  Converted({"--method", "fine"}, "tavlin.scr", folder);
  // Both screens are scored with the same palette. Scoring each with its own would compare two
  // different measures.
  EXPECT_LT(MeanAtOne("fuse.scr", folder, {"--palette", "fuse"}), MeanAtOne("tavlin.scr", folder, {"--palette", "fuse"}));
}

TEST(FineCli, RefusesOptionsThatDoNotGoTogether) {
  const TempFolder folder;
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Messages are matched as parts of the error text, so they may stop early, as the one for an
  // unknown dither does before its list of names. --palette without a preview is refused here for
  // the classic method only; the fine one converts for that palette.
  const Case cases[] = {
      {{"--blend", "light"}, "--blend, --flicker and --dither-strength go with --method fine"},
      {{"--flicker", "10"}, "--blend, --flicker and --dither-strength go with --method fine"},
      {{"--method", "best"}, "--method takes classic or fine, not 'best'"},
      {{"--method", "fine", "--dither", "nearest"}, "unknown dither 'nearest' for --method fine (use floyd-steinberg,"},
      {{"--method", "fine", "--flicker", "101"}, "--flicker"},
      {{"--method", "fine", "--blend", "average"}, "--blend takes light or value, not 'average'"},
      {{"--palette", "fuse"}, "--palette, --render, --scale and --frames draw a preview"},
      {{"--method", "fine", "--scale", "2"}, "--palette, --render, --scale and --frames draw a preview"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"convert", "--sample"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("out.scr");
    const CliRun run = RunCli(args, folder);
    EXPECT_EQ(run.exitCode, 2) << c.args[0];
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.scr")));
  }
  // --method goes before or after --dither alike.
  EXPECT_EQ(Converted({"--dither", "bayer8", "--method", "fine"}, "a.scr", folder),
            Converted({"--method", "fine", "--dither", "bayer8"}, "b.scr", folder));
}

TEST(FineCli, BatchConvertsAsTheSingleFormDoes) {
  const TempFolder folder;
  // A picture file is needed here, because the batch form names its output after the input:
  // bmp-24.bmp converted to mc becomes out/bmp-24.mc.
  const std::string picture = std::string(TAVLIN_TEST_DATA) + "/pictures/bmp-24.bmp";
  CliRun run = RunCli({"convert", "--method", "fine", "-m", "mc", "--dither", "sierra", picture, "one.mc"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  run = RunCli({"convert", "--method", "fine", "-m", "mc", "--dither", "sierra", "-o", "out", picture}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(folder.file("out/bmp-24.mc")), ReadBytes(folder.file("one.mc")));
}

TEST(ScoreCli, PrintsBothDistancesFlickerAndAHeatMap) {
  const TempFolder folder;
  Converted({"--method", "fine"}, "fine.gsc", folder);
  CliRun run = RunCli({"score", "--sample", "fine.gsc", "--heat-map", "heat.png"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // score was given no mode, palette or blend, so this line also pins the mode found from the file
  // and the two defaults.
  EXPECT_TRUE(Has(run.out, "fine.gsc against the sample picture: GigaScreen (gs), palette tavlin, light blend\n"))
      << run.out;
  EXPECT_TRUE(Has(run.out, "sigma 0.5: mean ")) << run.out;
  EXPECT_TRUE(Has(run.out, ", 95th percentile ")) << run.out;
  EXPECT_TRUE(Has(run.out, "\nflicker: ")) << run.out;
  const Bitmap heat = test::ReadImageFile(folder.file("heat.png"));
  // The heat map has the size of the picture, one pixel for each of its pixels.
  EXPECT_EQ(heat.width(), 256);
  EXPECT_EQ(heat.height(), 192);
  // A one-frame mode has no flicker line.
  Converted({"--method", "fine"}, "fine.scr", folder);
  run = RunCli({"score", "--sample", "fine.scr"}, folder);
  EXPECT_FALSE(Has(run.out, "flicker")) << run.out;
  // The picture a screen file was made from, fitted as convert fits it.
  const std::string picture = std::string(TAVLIN_TEST_DATA) + "/pictures/bmp-24.bmp";
  // Without --sample the first name is the picture, and score has to be given the same one to
  // compare like with like.
  ASSERT_EQ(RunCli({"convert", "--method", "fine", picture, "photo.scr"}, folder).exitCode, 0);
  run = RunCli({"score", picture, "photo.scr"}, folder);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "photo.scr against " + picture)) << run.out;
}

TEST(ScoreCli, NamesWhatIsWrong) {
  const TempFolder folder;
  // --sample takes the place of PICTURE, so one name is still expected. Without --sample, a single
  // name is one too few.
  CliRun run = RunCli({"score", "--sample"}, folder);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(Has(run.err, "--sample scores against the built-in picture: give SCREENFILE alone")) << run.err;
  run = RunCli({"score", "only.scr"}, folder);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(Has(run.err, "expected PICTURE and SCREENFILE")) << run.err;
  run = RunCli({"score", "--sample", "missing.scr"}, folder);
  // The command line is right this time and only the file is missing, so the exit code is 1, not
  // 2.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Has(run.err, "missing.scr")) << run.err;
  // A heat map must be a picture name, so the screen that is also the heat map is one saved as .png.
  Converted({}, "s.scr", folder);
  test::WriteBytes(folder.file("s.png"), ReadBytes(folder.file("s.scr")));
  // The .png name does not say which screen mode the bytes are, so -m gives it.
  run = RunCli({"score", "--sample", "-m", "ns", "--heat-map", "s.png", "s.png"}, folder);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(Has(run.err, "the output s.png is the input s.png")) << run.err;
  // Still 6912 bytes: the refusal came before anything was written over the screen.
  EXPECT_EQ(ReadBytes(folder.file("s.png")).size(), 6912u);
}

}  // namespace
}  // namespace tavlin
